// The list of button paths input files are checked against is the game's own: each names a
// button of the built screens, every button of them is named, and the README shows the list.
#include "scene/button_paths.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "app/game_session.h"
#include "platform/core/scene.h"
#include "platform/storage/storage.h"
#include "platform/ui/ui_button.h"
#include "support/scratch_folder.h"

namespace {

// Walks depth first, adding a node's own button before those of its children, so buttons nested
// under other buttons are found too.
void CollectButtons(platform::SceneNode& node, std::vector<platform::UIButton*>& out) {
    if (auto* b = node.GetComponent<platform::UIButton>()) out.push_back(b);
    for (int i = 0; i < node.ChildCount(); ++i) CollectButtons(*node.GetChild(i), out);
}

// Climbs from the node to its root and puts each parent's name in front, so a node "next" directly
// under a root "winView" gives "winView/next".
std::string PathOf(const platform::SceneNode& node) {
    std::string path = node.Name();
    for (const platform::SceneNode* p = node.Parent(); p; p = p->Parent()) path = p->Name() + "/" + path;
    return path;
}

TEST(ButtonPathsTest, EveryPathNamesAButtonOfTheGameAndEveryButtonHasAPath) {
    ScratchFolder dir;
    Options o;
    o.headless = true;
    o.dataDir = (dir / "data").string();
    o.assetsDir = TABLEFOOT_SOURCE_DIR "/assets";
    SessionError error;
    auto session = GameSession::Start(o, error);
    ASSERT_TRUE(session) << error.message;
    // One frame runs before the scene is searched, so the lookups see the game after its first
    // update.
    session->Tick();
    platform::Scene& scene = session->GetScene();

    // Holds the buttons found, not the path texts, so two different paths that lead to the same
    // button are caught when the second insert fails.
    std::set<platform::UIButton*> named;
    for (const std::string& path : scene::ButtonPaths()) {
        platform::UIButton* button = platform::FindButton(scene, path);
        EXPECT_NE(button, nullptr) << path;
        EXPECT_TRUE(named.insert(button).second) << path << " names a button twice";
    }
    std::vector<platform::UIButton*> all;
    for (int i = 0; i < scene.RootCount(); ++i) CollectButtons(*scene.GetRoot(i), all);
    // The reverse direction: a button added to a screen without an entry in the list fails here,
    // and its full path is printed for adding.
    for (platform::UIButton* b : all) EXPECT_TRUE(named.count(b)) << PathOf(b->Node()) << " has no path";
    EXPECT_FALSE(scene::IsButtonPath("gameView/next"));
    // The button pointers gathered above belong to the session's scene and must not be used after
    // this.
    session.reset();
}

TEST(ButtonPathsTest, TheReadmeListsExactlyTheGamesButtons) {
    const std::string readme = ReadFile(TABLEFOOT_SOURCE_DIR "/README.md");
    // The two phrases fence off the part of the README that is read, so backticked paths elsewhere
    // in it do not count. Rewording either phrase fails the test.
    const size_t from = readme.find("Buttons an input file can press:");
    ASSERT_NE(from, std::string::npos);
    const size_t to = readme.find("a test keeps this list", from);
    ASSERT_NE(to, std::string::npos);
    const std::string list = readme.substr(from, to - from);
    // Backticked paths in order; "`a/x1` to `a/x20`" stands for the twenty between.
    std::vector<std::string> listed;
    // Group 1 is the path without its digits, group 2 the digits, group 3 the optional range tail
    // and group 4 the last number. For "`a/x1` to `a/x20`" they give a/x, 1, the tail and 20. The
    // tail needs plain single spaces: a range broken over two lines would be read as two separate
    // paths.
    const std::regex path("`([A-Za-z]+/[A-Za-z]+)([0-9]*)`( to `[A-Za-z]+/[A-Za-z]+([0-9]+)`)?");
    for (std::sregex_iterator it(list.begin(), list.end(), path), end; it != end; ++it) {
        const std::smatch& m = *it;
        if (m[3].matched) {
            for (int i = std::stoi(m[2]); i <= std::stoi(m[4]); ++i)
                listed.push_back(m[1].str() + std::to_string(i));
        } else {
            listed.push_back(m[1].str() + m[2].str());
        }
    }
    // The vectors are compared whole, so the README must match in order and number as well as in
    // names.
    const std::vector<std::string>& game = scene::ButtonPaths();
    EXPECT_EQ(listed, game);
}

}  // namespace

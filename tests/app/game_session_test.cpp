// A run's end: the recording it was asked for is written, or the run fails saying why.
#include "app/game_session.h"

#include <gtest/gtest.h>

#include "support/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

// Runs a short recorded session twice, once with the recording's folder in place and once with it
// deleted while the game runs, and checks what Finish returns and prints. Start must succeed in
// both runs, so the failure can only come from the write at the end.
TEST(GameSessionTest, ARecordingThatCannotBeWrittenAtTheEndFailsTheRun) {
    ScratchFolder dir;
    fs::create_directory(dir / "rec");
    Options o;
    o.headless = true;
    o.assetsDir = TABLEFOOT_SOURCE_DIR "/assets";
    o.dataDir = (dir / "data").string();
    for (const bool folderGone : {false, true}) {
        SCOPED_TRACE(folderGone ? "the folder went away" : "the folder is there");
        o.recordFile = (dir / "rec" / "r.jsonl").string();
        SessionError error;
        auto session = GameSession::Start(o, error);
        ASSERT_TRUE(session) << error.message;
        for (int i = 0; i < 5; ++i) session->Tick();
        if (folderGone) fs::remove_all(dir / "rec");
        testing::internal::CaptureStderr();
        EXPECT_EQ(session->Finish(), folderGone ? 1 : 0);
        const std::string err = testing::internal::GetCapturedStderr();
#ifndef __EMSCRIPTEN__  // node's stderr goes around the capture
        EXPECT_EQ(err.find("cannot write the recording") != std::string::npos, folderGone) << err;
#endif
        if (!folderGone) {
            EXPECT_EQ(ReadFile(o.recordFile).rfind("{\"recording\":", 0), 0u);
        }
        // Deleted after Finish and before the session is destroyed, so a file found afterwards
        // would mean the destructor had written it again.
        fs::remove(o.recordFile);
        session.reset();
        EXPECT_FALSE(fs::exists(o.recordFile)) << "written once, at Finish";
    }
}

}  // namespace

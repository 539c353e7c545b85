// The fail window's highlights in the table: a glow over the opponent's end wall and one over
// the own goal's mouth, shown during the beat before the window's card.
#pragma once

class FailReason;
namespace platform {
class SceneNode;
}  // namespace platform
struct TableConfiguration;

namespace scene {

void AddFailMarks(platform::SceneNode& table, const TableConfiguration& config, FailReason& reason);

}  // namespace scene

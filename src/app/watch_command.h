// --watch LINK: a replay link's attempt played in a game state of its own, in a data folder
// made for it and removed after, so the player's save and other files are never read or
// written; and --share-last, the other end.
#pragma once

#include <string>

#include "app/options.h"
#include "platform/storage/result.h"

/// The options that play the link of `options.watch`: its progress, screen and seed, a fresh
/// data folder. Fails with the one sentence a player reads when the link is bad or was made
/// by another build or other content.
platform::Expected<Options> PrepareWatch(const Options& options);
/// Removes the folder a watch played in.
void EndWatch(const Options& watch);
/// Headless: plays the attempt to its goal and prints its result line, the line the run that
/// won it printed with --attempt. Exit 0 when it ends in the recorded goal.
int RunWatchHeadless(const Options& watch);
/// Whether the frames of the watched attempt are still playing (the viewer's own input waits).
bool StillReplaying(const Options& watch, long frames);

/// With --share-last: writes the link of the run's last win to its file; 0, or 1 with a line
/// on stderr (no win, or the file cannot be written).
int WriteShareLast(const Options& options);

// Recordings replay exactly: a header line says with which seed, screen and assets the run was
// made, and a replay takes those unless the command line says otherwise.
#pragma once

#include <filesystem>
#include <string>

#include "app/options.h"
#include "platform/input/input_script.h"

/// Hex FNV-1a digest of every file in the assets folder (names and bytes, in name order).
std::string AssetsDigest(const std::filesystem::path& folder);

/// The header of a recording of a run with these options (the effective screen and seed).
platform::RecordingHeader MakeRecordingHeader(const Options& options, long frames);

/// Takes the recording's seed, size, density and length where the command line gave none.
void ApplyRecordingHeader(const platform::RecordingHeader& header, Options& options);

#pragma once
// Code instances in and out of a media index: an import turns each instance into a situation of
// one match, an export turns clips into instances. The two are each other's inverse, so that
// codings go to another tool and come back as they were.

#include "CodeInstance.h"

#include <optional>
#include <string>
#include <vector>

class TEditSteps;
class TMatch;
class TMatchStatFile;
class TSituation;

// The label group that names a situation's team, unless the user names another.
inline constexpr const char* kTeamGroup = "Team";
// The question that holds the labels without a group (flags).
inline constexpr const char* kLabelsQuestion = "Labels";
// The label group that names a clip's match when an export holds several.
inline constexpr const char* kMatchGroup = "Match";

struct TCodeImportOptions {
    // The group of the label that names the team; compared exactly, else ignoring letter case.
    std::string teamGroup = kTeamGroup;
    // Seconds added to every time: a coding made on a trimmed copy of the video.
    double offset = 0;
    // The match video's length in seconds when it is known: an end past it is cut there.
    std::optional<double> videoLength;
};

struct TCodeImportReport {
    int added = 0;
    // The instances that could not become situations, and why.
    std::vector<TSkippedInstance> skipped;
};

// Adds each usable instance as a situation of match, in order: the code its type; a label of
// the team group naming the home or guest team its team; other labels with a group answers of
// the question of that name; flags answers of kLabelsQuestion; the free text its note. Missing
// catalogue entries are added. An instance whose times cannot make a clip is skipped.
TCodeImportReport ImportCodes(TEditSteps& steps, TMatchStatFile& document, TMatch& match,
                              const std::vector<TCodeInstance>& instances,
                              const TCodeImportOptions& options = {});
// The same, taking the instances over instead of copying their texts, for a large import;
// instances is left empty.
TCodeImportReport ImportCodes(TEditSteps& steps, TMatchStatFile& document, TMatch& match,
                              std::vector<TCodeInstance>&& instances,
                              const TCodeImportOptions& options = {});

// The situations as instances, in order: times are positions in their own match's video, the
// team a label of teamGroup, answers labels of their question's group (kLabelsQuestion's as
// flags). When they come from several matches, a label of kMatchGroup names each one's match.
std::vector<TCodeInstance> ExportCodes(const std::vector<const TSituation*>& situations,
                                       const std::string& teamGroup = kTeamGroup);

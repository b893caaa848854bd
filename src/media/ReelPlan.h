#pragma once
// What a highlight reel holds: one clip per situation of a result, in the clip list's order,
// each the stretch of its match video that playback plays for it. Building the plan finds the
// videos as playback does and says which situations cannot be part of the reel and why.

#include <QFileInfo>
#include <QSize>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class TPresentation;
class TSituation;
class TSituationSet;

struct TReelClip {
    QString videoFile; // an existing file
    std::int64_t inMs = 0;
    std::int64_t durationMs = 0;
    // The clip type, the clip team, the match's name and From–To: the title and the chapter.
    QString caption;
};

struct TReelPlan {
    std::vector<TReelClip> clips;
    bool titles = false;
    // Empty: the size of the first clip's video.
    QSize size;
};

// A situation that the reel leaves out, and a sentence that names it and says why; the clips
// of a match that names no video are left out with one sentence for the match.
struct TReelSkip {
    QString message;
};

struct TReelSelection {
    TReelPlan plan;
    std::vector<TReelSkip> skipped;
};

// The length of a video in milliseconds; none when it cannot be read.
using TVideoLength = std::function<std::optional<std::int64_t>(const QString& path)>;

// One clip to plan: a situation, and the caption it carries (the situation's own where empty).
struct TReelSource {
    const TSituation* situation = nullptr;
    QString caption;
};

// Takes the set's sorted view as it is now. A video is looked for at its match's path, else
// in mediaFolder (empty, or ending with a separator) under its file name, as the repository
// locates it. A clip that runs past
// the end of its video is cut there.
TReelSelection PlanReel(const TSituationSet& set, const QString& mediaFolder,
                        const TVideoLength& videoLength);
// The same for clips in the given order, where a situation may come more than once: the
// scenes of a presentation.
TReelSelection PlanReel(const std::vector<TReelSource>& sources, const QString& mediaFolder,
                        const TVideoLength& videoLength);

// The scenes of a presentation in scene order, each captioned as its scene is (its situation's
// own caption where the scene has none); scenes without a situation are left out.
std::vector<TReelSource> ReelSourcesOf(const TPresentation& presentation);

// The chapters file that goes with a reel's video: the same name with the extension ".vtt".
inline QString ReelChaptersPath(const QString& outputPath) {
    const QString suffix = QFileInfo(outputPath).suffix();
    return suffix.isEmpty()
               ? outputPath + QStringLiteral(".vtt")
               : outputPath.left(outputPath.size() - suffix.size()) + QStringLiteral("vtt");
}

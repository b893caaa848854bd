/*
 * Turns situations into a reel plan. Each source is checked in order for a match video name, an
 * end after its start, a found file and a readable length. A source that passes becomes one clip
 * cut at its video's end; one that fails adds a sentence to the skipped list. Video lengths come
 * from the caller's TVideoLength and are cached by found path, so each file is measured once
 * however many clips use it. The set overload and ReelSourcesOf only build source lists.
 */
#include "ReelPlan.h"

#include "KivDateTime.h"
#include "LabelFormat.h"
#include "Match.h"
#include "MediaFiles.h"
#include "Presentation.h"
#include "UntStatistics.h"

#include <QStringList>

#include <map>
#include <set>

namespace {

// Joins the non-empty parts among the situation's text, its team's text and its match's name, then
// always adds the time range, separated by middle dots. For example, "Goal", "Home" and "Final"
// give "Goal · Home · Final · start–end".
QString Caption(const TSituation& situation, std::int64_t startMs, std::int64_t endMs) {
    const TLabelFormat format = TLabelFormat::Fixed();
    QStringList parts;
    auto add = [&parts](std::string_view text) {
        if (!text.empty()) {
            parts << QString::fromUtf8(text);
        }
    };
    add(situation.Text());
    if (const TTeam* team = situation.Team()) {
        add(team->Text());
    }
    if (const auto* match = dynamic_cast<const TMatch*>(situation.Owner())) {
        add(match->Name());
    }
    parts << QString::fromStdString(format.FormatTimeOfDayMs(startMs)) + u'\u2013' +
                 QString::fromStdString(format.FormatTimeOfDayMs(endMs));
    return parts.join(QStringLiteral(" \u00b7 "));
}

// A situation whose owner is not a match has no video; a match's file name is resolved by
// FindMediaFile against mediaFolder.
std::optional<QString> FindVideo(const TSituation& situation, const QString& mediaFolder) {
    const auto* match = dynamic_cast<const TMatch*>(situation.Owner());
    if (!match) {
        return std::nullopt;
    }
    return FindMediaFile(QString::fromStdString(match->VideoFilename()), mediaFolder);
}

// Used only in skip messages; it is empty when the owner is not a match.
QString VideoNameOf(const TSituation& situation) {
    const auto* match = dynamic_cast<const TMatch*>(situation.Owner());
    return match ? QString::fromStdString(match->VideoFilename()) : QString();
}

} // namespace

TReelSelection PlanReel(const TSituationSet& set, const QString& mediaFolder,
                        const TVideoLength& videoLength) {
    std::vector<TReelSource> sources;
    sources.reserve(static_cast<std::size_t>(set.SortedCount()));
    for (int i = 0; i < set.SortedCount(); ++i) {
        // An empty caption makes PlanReel use each situation's own caption.
        sources.push_back({set.SortedItem(i), QString()});
    }
    return PlanReel(sources, mediaFolder, videoLength);
}

TReelSelection PlanReel(const std::vector<TReelSource>& sources, const QString& mediaFolder,
                        const TVideoLength& videoLength) {
    TReelSelection selection;
    std::map<QString, std::optional<std::int64_t>> lengths; // each video is read once
    std::set<const TMatch*> withoutVideo;                   // each told once
    for (const TReelSource& source : sources) {
        const TSituation& situation = *source.situation;
        const auto* match = dynamic_cast<const TMatch*>(situation.Owner());
        // Only a match that names no video takes this path. A situation without a match goes on
        // and is later skipped as a video not found, with an empty name.
        if (match && match->VideoFilename().empty()) {
            if (withoutVideo.insert(match).second) {
                selection.skipped.push_back({QStringLiteral("No video for match %1.")
                                                 .arg(QString::fromStdString(match->Name()))});
            }
            continue;
        }
        // The same millisecond values are used as positions in the match video: startMs becomes
        // the clip's in point.
        const std::int64_t startMs = kivdatetime::TimeOfDayMs(situation.StartingTime());
        const std::int64_t endMs = kivdatetime::TimeOfDayMs(situation.EndingTime());
        const QString own = Caption(situation, startMs, endMs);
        // A source caption replaces the clip's caption, but the skip message always names the
        // situation by its own caption.
        const QString caption = source.caption.isEmpty() ? own : source.caption;
        const QString name =
            QStringLiteral("situation %1 (%2)").arg(QString::fromStdString(situation.Id()), own);
        auto skip = [&](const QString& why) {
            selection.skipped.push_back({QStringLiteral("Skipped %1: %2.").arg(name, why)});
        };
        if (endMs <= startMs) {
            skip(QStringLiteral("its end is not after its start"));
            continue;
        }
        const std::optional<QString> video = FindVideo(situation, mediaFolder);
        if (!video) {
            skip(QStringLiteral("its video \"%1\" was not found").arg(VideoNameOf(situation)));
            continue;
        }
        auto known = lengths.find(*video);
        if (known == lengths.end()) {
            // A failed measurement is cached too, so an unreadable video is measured once and each
            // of its clips is skipped with the same reason.
            known = lengths.emplace(*video, videoLength(*video)).first;
        }
        if (!known->second) {
            skip(QStringLiteral("its video \"%1\" cannot be read").arg(*video));
            continue;
        }
        // With a 600000 ms video, a situation from 590000 to 610000 ms gives a 10000 ms clip. One
        // starting at 600000 ms is skipped.
        if (startMs >= *known->second) {
            skip(QStringLiteral("it starts after the end of its video \"%1\"").arg(*video));
            continue;
        }
        // The duration is always positive: endMs is after startMs, and the video length is after
        // startMs.
        selection.plan.clips.push_back(
            {*video, startMs, std::min(endMs, *known->second) - startMs, caption});
    }
    return selection;
}

std::vector<TReelSource> ReelSourcesOf(const TPresentation& presentation) {
    std::vector<TReelSource> sources;
    for (const TScene* scene : presentation.Scenes()) {
        if (const TSituation* situation = scene->Situation()) {
            // A scene with empty text gets its situation's own caption in PlanReel.
            sources.push_back({situation, QString::fromStdString(std::string(scene->Text()))});
        }
    }
    return sources;
}

#pragma once
// BORIS's "aggregated events" table: one row per event with its start and stop, the form in
// which BORIS users take their codings to other programs.

#include "CodeInstance.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct TBorisOptions {
    // Seconds given to a POINT event, centred on its time; positive.
    double pointLength = 5;
    // The observation to read (its id, exactly or else ignoring letter case); empty to read the
    // only one.
    std::string observation;
};

// The table holds several observations and none was chosen, or not the one chosen. Carries
// the observations it holds, in table order, so that the caller can offer them.
class EBorisObservation : public std::runtime_error {
public:
    EBorisObservation(const std::string& message, std::vector<std::string> observations)
        : std::runtime_error(message), m_observations(std::move(observations)) {}
    const std::vector<std::string>& Observations() const { return m_observations; }

private:
    std::vector<std::string> m_observations;
};

// The groups of the labels that a BORIS row gives: its subject, and each of its modifiers.
inline constexpr const char* kBorisSubjectGroup = "Subject";
inline constexpr const char* kBorisModifiersGroup = "Modifiers";

// Reads an aggregated events table, tab- or comma-separated (the header row decides), with LF
// or CR LF line ends. Columns are found by their header names, since BORIS versions add, drop
// and reorder them: "Behavior" and "Start (s)" are needed; "Observation id", "Subject",
// "Modifiers", "Behavior type", "Stop (s)" and "Comment start" are read where present.
// Behavior becomes the code; a subject other than "No focal subject" a label of group
// kBorisSubjectGroup; each modifier ("|" between them, "None" and empty ones dropped) a label
// of group kBorisModifiersGroup; the start comment the note. A POINT event (or, without a
// "Behavior type" column, one whose stop is missing, "NA" or its start) gets
// options.pointLength seconds centred on its time, never starting before 0. An instance's id is
// its row number, the header being row 1. Rows that cannot be used are skipped and reported.
// Throws EBorisObservation as described there, and std::runtime_error for a text that is not
// such a table or a point length that is not positive.
TCodeList ReadBorisTable(std::string_view bytes, const TBorisOptions& options = {});

#pragma once
// The names of every file a report reads from the station folder, in one place. The formats
// are described in docs/data-formats.md ("Scoring tables and paragraphs").

namespace ScoringFiles {

inline constexpr const char* ScoringTable = "QOR2B.TXT";
inline constexpr const char* ReportTexts = "QOR2RPT.TXT";
inline constexpr const char* InvalidText = "INVAL.TXT";
inline constexpr const char* ReportFile = "report.prn";

// Report paragraphs and client-report paragraphs of scales 1..5 (index 0 unused):
// Truthfulness, Alcohol, Driving, Drugs, Stress Coping.
inline constexpr const char* ReportParagraphs[6] = {nullptr, "QORVDVA.TXT", "QORVDAL.TXT",
                                                    "QORVDDR.TXT", "QORVDDG.TXT", "QORVDSC.TXT"};
inline constexpr const char* ClientParagraphs[6] = {nullptr, "QORCVA.TXT", "QORCAL.TXT",
                                                    "QORCDR.TXT", "QORCDG.TXT", "QORCSC.TXT"};

} // namespace ScoringFiles

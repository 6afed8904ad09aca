// The parameter image and the main window: the records a save takes from the controls,
// and one record applied to its control (ApplyImageItem) or a whole text of records
// (AnalysisParam, the command line at start-up).
#pragma once

#include <QString>
#include <utility>
#include <vector>

namespace mxa {

class App;

// The save's records in file order with their values as the window shows them now;
// group lines carry the key "换行符" and an empty value.
std::vector<std::pair<QString, QString>> image_records(App& app);

// Applies one key and value; a failure is logged naming ApplyImageItem and concerns that
// record only. True when the key is one of the vocabulary and its value was applied.
bool ApplyImageItem(App& app, const QString& key, const QString& value);

// Applies every record of a text with the shared parse and returns how many were applied.
// A record whose key is empty after cleaning is logged and skipped.
int apply_image_text(App& app, const QString& text, const char* where);
void AnalysisParam(App& app, const QString& text);

}  // namespace mxa

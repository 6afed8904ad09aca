// The firmware upgrade: the file picked and read on the main window, "升级" with its
// checks and question, the three request builders of both links and their reply branches
// with the completion. The executor paces the requests (core/executor).
#pragma once

#include <QString>

namespace mxa {

class App;

// The largest upgrade the stack takes: entries 1 .. n for the blocks, n + 1 and n + 2 for
// the block count and the start, at most entry 10000.
inline constexpr int kMaxQueuedUpgradeBlocks = 9998;

void bt_FindUpdataFile_Click(App& app);
void Command1_Click(App& app);
// Reads the file at path (blanks around it removed) into UpgradeBlocks and
// UpgradeBlockCount; false after its failure box.
bool ReadUpgradeFile(App& app, const QString& path);
void bt_Updata_Click(App& app);

// Request builders of the start, block-count and block operations, on the link selected.
void StartUpgrade(App& app);
void SendUpgradeSize(App& app);
void SendUpgradeBlock(App& app);

// Whether "升级" has queued an upgrade that has not ended yet.
bool upgrade_under_way(const App& app);

// The builders and reply branches into the App's tables.
void install_upgrade(App& app);

}  // namespace mxa

// Arguments stored with the entries of the command stack: whatever runs between the push
// and the send, each entry goes out with its own argument.
#include <QLineEdit>
#include <gtest/gtest.h>

#include "support/link_fixture.h"

namespace mxa {
namespace {

struct CommandArgs : ::testing::Test, test::LinkFixture {
    // Sixteen slave reads queued with their slave numbers (slave 0 on top), then an alarm
    // read pushed between the fifth and the sixth, as a button press would.
    void queue_reads(int16_t read_id, int16_t alarm_id, int32_t base) {
        auto& st = app().st;
        for (int32_t k = 15; k >= 0; --k) push_cmd(st, read_id, base + k);
        for (int i = 0; i < 5; ++i) Timer1_Timer(app());
        push_cmd(st, alarm_id);
    }
};

TEST_F(CommandArgs, EachSerialSlaveReadKeepsItsSlaveNumber) {
    std::vector<int32_t> args;
    app().serial_builders[sop::OpReadSlaveInfo] = [&](App& a) { args.push_back(a.st.CmdArg); };
    app().st.CmdArg = 99;  // left by an earlier operation
    queue_reads(sop::OpReadSlaveInfo, sop::OpReadAiAlarm, 0);
    while (app().st.CmdTop > 0) Timer1_Timer(app());
    const std::vector<int32_t> expected{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    EXPECT_EQ(args, expected);
}

TEST_F(CommandArgs, EachNetworkSlaveReadKeepsItsOffsetAndOtherRowsSendTheirOwn) {
    use_network();
    queue_reads(nop::OpReadSlaveInfo, nop::OpReadAiAlarm, 256);
    insert_cmd(app().st, 1, nop::OpReadSm, 77);  // a fixed-offset row ignores the argument
    std::vector<std::pair<uint16_t, uint16_t>> sent;  // sub-index, offset
    for (int i = 0; i < 5; ++i) {
        const auto r = request();
        ASSERT_TRUE(r);
        sent.emplace_back(r->sub, r->offset);
    }
    while (app().st.CmdTop > 0) {
        Timer1_Timer(app());
        const auto r = request();
        ASSERT_TRUE(r);
        sent.emplace_back(r->sub, r->offset);
    }
    std::vector<std::pair<uint16_t, uint16_t>> expected;
    for (uint16_t k = 0; k < 5; ++k) expected.emplace_back(14, 256 + k);
    expected.emplace_back(20, 0);  // the alarm read
    for (uint16_t k = 5; k < 16; ++k) expected.emplace_back(14, 256 + k);
    expected.emplace_back(0, 256);  // the SM read sends its own offset
    EXPECT_EQ(sent, expected);
}

TEST(CommandStack, InsertMovesTheArgumentsWithTheirEntries) {
    AppState st;
    replace_cmds(st, {100, 19});
    push_cmd(st, 19, 300);
    insert_cmd(st, 1, 50, 7);
    EXPECT_EQ(st.CmdTop, 3);
    const std::vector<std::pair<int16_t, int32_t>> entries{{100, 0}, {50, 7}, {19, 0}, {19, 300}};
    for (size_t i = 0; i < entries.size(); ++i)
        EXPECT_EQ(std::pair(st.CmdQueue[i], st.CmdArgQueue[i]), entries[i]) << i;
    push_cmd(st, 19, 5);
    replace_cmds(st, {100, 19});
    EXPECT_EQ(std::pair(st.CmdArgQueue[0], st.CmdArgQueue[1]), std::pair(0, 0));
}

}  // namespace
}  // namespace mxa

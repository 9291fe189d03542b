// The sound-event banks and the walk of an event chain.
#include <gtest/gtest.h>

#include "Source/PS2/mseDataFiles/mseDataFiles.h"
#include "host/ks_se.h"
#include "sound_fakes.h"

using calls = std::vector<std::string>;

TEST(EventChain, SystemEventZeroPlaysThenStopsTwoGroups) {
    fake_reset();
    // After the bank and the event comes the number of index/value pairs that follow: here two,
    // pan (index 6) 0 and group offset (index 2) 0.
    mseTsbRequest(0, 0, 2, 6, 0, 2, 0);
    // Each line names the event that ran, not the one asked for: the walk goes from 0 along its
    // link to 30, then to 31.
    EXPECT_EQ(fake.calls, (calls{"play 0 0 103 10 0", "stop 0 30 3 10", "stop 0 31 4 10"}));
}

TEST(EventChain, LogEventsGoThroughTheGameLog) {
    fake_reset();
    mseTsbRequest(0, 190, 0);
    EXPECT_EQ(fake.calls, (calls{"game: mlTsbRequest: STOP\n", "game: mlTsbRequest: STOP\n"}));
}

TEST(EventChain, ParametersAndLinks) {
    // A small bank of our own: 0 links to itself, 1 plays without pan, 2 stops.
    static SoundEvent bank[3] = {};
    bank[0].cmd = 1;
    bank[0].id1 = 5;
    bank[0].prio = 10;
    bank[0].link = 0;
    bank[1].cmd = 6;
    bank[1].param0 = 1;
    bank[1].link = MSE_LINK_END;
    bank[2].cmd = 2;
    bank[2].id1 = 250;
    bank[2].prio = 250;
    bank[2].link = MSE_LINK_END;
    fake_reset();
    // The bank is static, so the address handed over here stays valid after the test returns.
    mseTsbSetBankAddr(3, bank);

    mseTsbRequest(3, 0, 1, 6, -20);  // self-linked: once
    mseTsbRequest(3, 1, 1, 6, -20);  // param0: pan 256 whatever was asked
    // Both pairs add to the group: 5 + 3 + 3 = 11. With no pan pair the pan is 0.
    mseTsbRequest(3, 0, 2, 2, 3, 2, 3);  // same index adds up
    // 250 + 10 = 260, which wraps to 4 for the group (index 2) and for the priority (index 4)
    // alike.
    mseTsbRequest(3, 2, 2, 2, 10, 4, 10);  // group and priority wrap at 8 bits
    mseTsbRequest(3, 0, 2, 10, 7, 11, 7);  // indexes above 9 are ignored
    EXPECT_EQ(fake.calls, (calls{"play 3 0 5 10 -20", "play 3 1 0 0 256", "play 3 0 11 10 0",
                                 "stop 3 2 4 4", "play 3 0 5 10 0"}));
}

TEST(EventChain, GroupOffsetWrapsOnSystemGroup200) {
    fake_reset();
    // The event's group 200 plus the offset 60 is 260, kept as 4.
    mseTsbRequest(0, 144, 1, 2, 60);
    EXPECT_EQ(fake.calls, (calls{"play 0 144 4 10 0"}));
}

TEST(EventChain, EmptySlotDoesNothing) {
    fake_reset();
    // Bank 1 has a null event address, as OtherEntryPoints checks, so the request has to give up
    // before it reads a command or a link.
    mseTsbRequest(1, 0, 0);
    mseTsbRequest(2, 5, 0);
    mseTsbRequest(40, 5, 0);
    EXPECT_TRUE(fake.calls.empty());
}

TEST(EventChain, OtherEntryPoints) {
    fake_reset();
    EXPECT_EQ(mlTsbGetDataAdrs(0, 30), &TSB_SE[30]);
    EXPECT_EQ(mlTsbGetDataAdrs(1, 0), nullptr);
    mseSeStopAll();
    // This only shows in the flag: the list at the end of the test has no line for it.
    mseSysSetMono(1);
    EXPECT_EQ(D_00797100, 1);
    // A copy, so that changing the flags below leaves TSB_SE as the other tests expect it.
    SoundEvent ev = TSB_SE[0];
    ev.flags = 2 | 8;
    MSE_REQP r = {};
    mlTsbSetToReqp(&r, &ev, 4);
    EXPECT_EQ(r.id1, 103);
    EXPECT_EQ(r.prio, 10);
    EXPECT_EQ(r.bank, 4);
    xb_TsbCommand1(&r, &ev, 4, 9, -5);
    EXPECT_EQ(r.flags, 2);  // flag 2 drops flag 8
    ev.flags = 1;
    // Without flag 2 the call adds flag 8 itself: 1 goes in and 9 comes out.
    xb_TsbCommand1(&r, &ev, 4, 9, -5);
    EXPECT_EQ(r.flags, 9);
    // No event is passed here: group 103 and priority 10 come from what the calls above left in r,
    // so this has to run after them.
    xb_TsbCommand2(&r, 4, 9);
    EXPECT_EQ(fake.calls, (calls{"xb_StopAllSeSlots", "play 4 9 103 10 -5", "play 4 9 103 10 -5",
                                 "stop 4 9 103 10"}));
}

// Every link stays in its bank and every chain ends.
static void check_bank(const SoundEvent *bank, int size, const char *name) {
    for (int e = 0; e < size; e++) {
        int code = e;
        int steps = 0;
        for (;;) {
            u16 link = bank[code].link;
            // A link to itself ends the chain just as the end mark does, matching the request,
            // which plays a self-linked event once.
            if (link == MSE_LINK_END || link == code) {
                break;
            }
            // Checked before the link is used as an index. A failed ASSERT leaves only this
            // helper, so the caller still goes on to the next bank.
            ASSERT_LT(link, size) << name << " event " << code;
            code = link;
            // A chain without repeats takes at most size - 1 steps, so reaching size means some
            // event came up twice and the walk would loop.
            ASSERT_LT(++steps, size) << name << " chain from " << e << " never ends";
        }
    }
}

TEST(Banks, SizesLinksAndChains) {
    EXPECT_EQ(sizeof TSB_SE / sizeof TSB_SE[0], 208u);
    EXPECT_EQ(sizeof TSB_PL00 / sizeof TSB_PL00[0], 65u);
    check_bank(TSB_SE, TSB_SE_EVENTS, "TSB_SE");
    EXPECT_EQ(mseTSBDataTable[0], TSB_SE);
    // Slot 0 holds the system bank, so fighter n sits in slot n + 1.
    for (int n = 0; n < 20; n++) {
        const SoundEvent *pl = mseTSBDataTable[n + 1];
        check_bank(pl, TSB_PL_EVENTS, "TSB_PL");
        // The frame every fighter bank shares.
        EXPECT_EQ(pl[0].prio, 20) << n;
        EXPECT_EQ(pl[1].prio, 19) << n;
        EXPECT_EQ(pl[33].prio, 20) << n;
        EXPECT_EQ(pl[64].cmd, 5) << n;
        EXPECT_EQ(pl[64].link, MSE_LINK_END) << n;
        // Events 2 to 31 are paired with 34 to 63, for example 2 with 34 and 31 with 63.
        for (int e = 2; e < 32; e++) {
            const SoundEvent &lo = pl[e], &hi = pl[e + 32];
            EXPECT_EQ(lo.cmd, hi.cmd) << n << " " << e;
            EXPECT_EQ(lo.prio, hi.prio) << n << " " << e;
            EXPECT_EQ(lo.link, MSE_LINK_END) << n << " " << e;
            // In the upper half, a play command in group 0 goes on to event 64; everything else
            // ends at once.
            bool group0 = hi.cmd == 1 && hi.id1 == 0;
            EXPECT_EQ(hi.link, group0 ? 64 : MSE_LINK_END) << n << " " << e;
            // The one pair whose groups differ; its two values, 2 and 1, are pinned after the
            // loop.
            if (!(n == 5 && e == 31)) {
                EXPECT_EQ(lo.id1, hi.id1) << n << " " << e;
            }
        }
    }
    EXPECT_EQ(TSB_PL05[31].id1, 2);
    EXPECT_EQ(TSB_PL05[63].id1, 1);
    EXPECT_EQ(TSB_PL17[13].prio, 5);
    // 47 is the partner of 15, not of 13, so these two samples cover different pairs.
    EXPECT_EQ(TSB_PL17[47].prio, 5);
    EXPECT_EQ(TSB_PL00[30].cmd, 3);
    EXPECT_EQ(TSB_PL06[22].id1, 33);
}

TEST(Banks, SystemBankSamples) {
    struct row { int e, cmd, group, prio, param0, link; };
    const row rows[] = {
        {0, 1, 103, 10, 0, 30},   {16, 6, 103, 10, 1, 30}, {29, 7, 0, 0, 0, 30},
        {48, 1, 11, 10, 0, 47},   {53, 2, 1, 10, 0, 0xFFFF}, {113, 2, 0, 255, 0, 0xFFFF},
        {126, 7, 0, 0, 0, 127},   {192, 1, 50, 10, 0, 193}, {193, 1, 50, 10, 0, 0xFFFF},
        {199, 1, 50, 10, 0, 0xFFFF}, {207, 0, 0, 0, 0, 0xFFFF},
    };
    for (const row &r : rows) {
        const SoundEvent &ev = TSB_SE[r.e];
        EXPECT_EQ(ev.cmd, r.cmd) << r.e;
        EXPECT_EQ(ev.id1, r.group) << r.e;
        // For the other commands the priority in the row is a filler and is not compared.
        if (r.cmd == 1 || r.cmd == 2 || r.cmd == 6) {
            EXPECT_EQ(ev.prio, r.prio) << r.e;
        }
        EXPECT_EQ(ev.param0, r.param0) << r.e;
        EXPECT_EQ(ev.link, r.link) << r.e;
    }
}

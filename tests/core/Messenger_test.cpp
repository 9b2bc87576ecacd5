#include "core/Archive.h"
#include "core/Counter.h"
#include "core/Messenger.h"
#include "objects/core/VGO.h"
#include "objects/manager/GOM.h"
#include "support/ArchiveText.h"
#include "support/TempWorkDir.h"
#include "support/TestWorld.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <sstream>
#include <vector>

namespace {

// A map object that writes down every telegram it receives, and may act on it.
class Recorder : public VGO {
public:
    bool HandleMessage(const Telegram& telegram) override
    {
        received.push_back(telegram);
        if (onMessage) {
            onMessage(telegram);
        }
        return true;
    }

    std::vector<Telegram> received;
    std::function<void(const Telegram&)> onMessage;
};

bool Same(const Telegram& a, const Telegram& b)
{
    return a.m_senderID == b.m_senderID && a.m_receiverID == b.m_receiverID && a.m_msg == b.m_msg &&
           a.m_dispatchTick == b.m_dispatchTick;
}

std::vector<int> Messages(const std::list<Telegram>& telegrams)
{
    std::vector<int> msgs;
    for (const Telegram& t : telegrams) {
        msgs.push_back(t.m_msg);
    }
    return msgs;
}

std::vector<int> Messages(const std::vector<Telegram>& telegrams)
{
    return Messages(std::list<Telegram>(telegrams.begin(), telegrams.end()));
}

class MessengerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_counter.Reset();
        m_world.ClearLog();
    }

    boost::shared_ptr<Recorder> Add()
    {
        auto object = boost::make_shared<Recorder>();
        m_gom.AddObject(object);
        object->InitPtrs(m_ptrs);
        return object;
    }

    Messenger& Relay() { return m_gom.m_messenger; }

    testing_support::TestWorld m_world{testing_support::TestWorld::MapStart(8, 8)};
    testing_support::TempWorkDir& m_dir = m_world.dir;
    Counter& m_counter = m_world.Clock();
    GOM& m_gom = m_world.Gom();
    const EnginePtrs& m_ptrs = m_world.Ptrs();
};

} // namespace

TEST_F(MessengerTest, ImmediateDeliveryInsideTheCall)
{
    auto sender = Add();
    auto receiver = Add();
    Relay().Dispatch(2, sender->m_id, receiver->m_id, 7); // queued, not due yet
    Relay().Dispatch(-1, sender->m_id, receiver->m_id, 9);
    ASSERT_EQ(receiver->received.size(), 1u);
    EXPECT_TRUE(Same(receiver->received[0], Telegram(sender->m_id, receiver->m_id, 9, -1)));
    EXPECT_EQ(Messages(Relay().GetTelegrams()), std::vector<int>({7}));
}

TEST_F(MessengerTest, UnknownReceiverIsDroppedQuietly)
{
    Relay().Dispatch(-1, 1, 999999, 11);
    EXPECT_TRUE(Relay().GetTelegrams().empty());
    EXPECT_EQ(m_dir.ReadFile("log.txt"), "");
    EXPECT_TRUE(m_gom.GetObject(999999) == nullptr);
    EXPECT_TRUE(m_gom.GetObject(0) == nullptr);
    EXPECT_TRUE(m_gom.GetObject(-1) == nullptr);

    // A queued one whose receiver has gone is taken out and dropped when it comes due.
    Relay().Dispatch(5, 1, 999999, 11);
    Relay().DispatchDelayed(6);
    EXPECT_TRUE(Relay().GetTelegrams().empty());
}

TEST_F(MessengerTest, DueRule)
{
    struct Case {
        int stamp, now;
        bool due;
    };
    const Case cases[] = {
        {110, 109, false},    {110, 110, false}, {110, 111, true},      {110, 43309, true},
        {0, 86399, false},    {0, 0, false},     {0, 1, true},          {1, 0, false},
        {1, 1, false},        {1, 2, true},      {86399, 86399, false}, {86399, 0, true},
        {86395, 86396, true}, {5, 86396, false},
    };
    for (const Case& c : cases) {
        auto receiver = Add();
        Relay().Dispatch(c.stamp, 1, receiver->m_id, 11);
        Relay().DispatchDelayed(c.now);
        EXPECT_EQ(receiver->received.size(), c.due ? 1u : 0u) << c.stamp << " at " << c.now;
        EXPECT_EQ(Relay().GetTelegrams().size(), c.due ? 0u : 1u) << c.stamp << " at " << c.now;
        Relay().RemoveFor(receiver->m_id);
    }
    EXPECT_EQ(m_dir.ReadFile("log.txt").find("\nDelayed message is being sent"), 0u);
}

TEST_F(MessengerTest, EveryDelayArrivesOneTickAfterItsStamp)
{
    // Thrown during tick t with delay d, a telegram goes out during tick t + d + 1, also across
    // the year's end (86395 + 5 is stamped 0 and arrives at tick 1).
    auto receiver = Add();
    for (int start : {100, 86390, 86394, 86395, 86396, 86399}) {
        for (int delay : {1, 4, 5, 10}) {
            m_counter.Reset();
            m_counter.Advance(start);
            Relay().Dispatch(m_counter.FutureTick(delay), 1, receiver->m_id, 11);
            receiver->received.clear();
            int arrival = -1;
            for (int step = 0; step < 40 && arrival < 0; ++step) {
                m_counter.Tick();
                receiver->Update(); // an object's update delivers what has come due
                if (!receiver->received.empty()) {
                    arrival = step + 1;
                }
            }
            EXPECT_EQ(arrival, delay + 1) << "thrown at " << start << " with delay " << delay;
        }
    }
}

TEST_F(MessengerTest, WalkKeepsOrderAndAllowsReentrantHandlers)
{
    auto a = Add();
    auto b = Add();
    auto c = Add();
    // Queue: a:1 (due), b:2 (not due), c:3 (due), b:4 (due), c:5 (due), a:6 (not due)
    Relay().Dispatch(5, 0, a->m_id, 1);
    Relay().Dispatch(50, 0, b->m_id, 2);
    Relay().Dispatch(5, 0, c->m_id, 3);
    Relay().Dispatch(5, 0, b->m_id, 4);
    Relay().Dispatch(5, 0, c->m_id, 5);
    Relay().Dispatch(50, 0, a->m_id, 6);

    // Delivering c's first telegram removes b's telegrams (the one just behind it, which the
    // walk would visit next, and the one already passed), queues a due one for a and a
    // not-due one for c, and sends one at once to a.
    bool acted = false;
    c->onMessage = [&](const Telegram&) {
        if (acted) {
            return;
        }
        acted = true;
        Relay().RemoveFor(b->m_id);
        Relay().Dispatch(5, c->m_id, a->m_id, 7);
        Relay().Dispatch(50, c->m_id, c->m_id, 8);
        Relay().Dispatch(-1, c->m_id, a->m_id, 9);
    };
    Relay().DispatchDelayed(10);

    EXPECT_EQ(Messages(a->received), std::vector<int>({1, 9, 7}));
    EXPECT_TRUE(b->received.empty());
    EXPECT_EQ(Messages(c->received), std::vector<int>({3, 5}));
    EXPECT_EQ(Messages(Relay().GetTelegrams()), std::vector<int>({6, 8}));
}

TEST_F(MessengerTest, RemoveForKeepsTheOthersInOrder)
{
    auto a = Add();
    auto b = Add();
    for (int i = 1; i <= 6; ++i) {
        Relay().Dispatch(100 + i, 0, i % 2 ? a->m_id : b->m_id, i);
    }
    m_gom.RemoveMessagesFor(a->m_id);
    EXPECT_EQ(Messages(Relay().GetTelegrams()), std::vector<int>({2, 4, 6}));
    Relay().RemoveFor(a->m_id);
    EXPECT_EQ(Messages(Relay().GetTelegrams()), std::vector<int>({2, 4, 6}));
}

TEST_F(MessengerTest, SavedQueueDeliversByTheSameRule)
{
    auto a = Add();
    auto b = Add();
    Relay().Dispatch(110, 7, a->m_id, 11);
    Relay().Dispatch(0, 8, b->m_id, 11);
    Relay().Dispatch(86399, 9, a->m_id, 4);

    const std::string text = testing_support::SaveToText(Relay());
    // Each telegram is its format number and four ints; the relay adds no number of its own.
    EXPECT_NE(text.find(" 0 7 " + std::to_string(a->m_id) + " 11 110 "), std::string::npos) << text;

    Messenger loaded;
    testing_support::LoadFromText(text, loaded);
    loaded.InitPtrs(m_ptrs.m_gom, m_ptrs.m_counter);
    const std::list<Telegram> before = Relay().GetTelegrams();
    const std::list<Telegram> after = loaded.GetTelegrams();
    ASSERT_EQ(after.size(), before.size());
    EXPECT_TRUE(std::equal(after.begin(), after.end(), before.begin(), Same));

    loaded.DispatchDelayed(86399);
    EXPECT_TRUE(a->received.empty());
    EXPECT_TRUE(b->received.empty());
    loaded.DispatchDelayed(0); // 86399 has passed, 0 and 110 have not
    EXPECT_EQ(Messages(a->received), std::vector<int>({4}));
    EXPECT_TRUE(b->received.empty());
    loaded.DispatchDelayed(1);
    EXPECT_EQ(Messages(b->received), std::vector<int>({11}));
    loaded.DispatchDelayed(110);
    EXPECT_EQ(Messages(a->received), std::vector<int>({4}));
    loaded.DispatchDelayed(111);
    EXPECT_EQ(Messages(a->received), std::vector<int>({4, 11}));
    EXPECT_TRUE(loaded.GetTelegrams().empty());
}

TEST_F(MessengerTest, ATickWithNothingDueStaysQuietUntilATelegramIsQueued)
{
    // Every object's update asks; after the first walk of a tick the rest return at once, but
    // a telegram queued later in the same tick that is already due still goes out.
    auto receiver = Add();
    Relay().Dispatch(500, 1, receiver->m_id, 7);
    for (int i = 0; i < 3; ++i)
        Relay().DispatchDelayed(100);
    EXPECT_TRUE(receiver->received.empty());
    Relay().Dispatch(50, 1, receiver->m_id, 8);
    Relay().DispatchDelayed(100);
    EXPECT_EQ(Messages(receiver->received), std::vector<int>{8});
    // A telegram a handler queues, already due, goes out in the same tick.
    receiver->onMessage = [&](const Telegram& t) {
        if (t.m_msg == 9)
            Relay().Dispatch(60, 1, receiver->m_id, 10);
    };
    Relay().Dispatch(40, 1, receiver->m_id, 9);
    Relay().DispatchDelayed(100);
    Relay().DispatchDelayed(100);
    EXPECT_EQ(Messages(receiver->received), (std::vector<int>{8, 9, 10}));
    Relay().DispatchDelayed(501);
    EXPECT_EQ(Messages(receiver->received), (std::vector<int>{8, 9, 10, 7}));
}

TEST_F(MessengerTest, QuietTicksDeliverExactlyWhatAWalkOfEveryTickWould)
{
    // The oracle walks its own copy of the queue on every tick; the relay skips the ticks before
    // its earliest due stamp. Stamps run a little behind and ahead of the clock, which crosses
    // the year's end, and several objects ask in each tick.
    auto receiver = Add();
    std::list<std::pair<int, int>> model; // stamp, message
    std::vector<int> expected;
    std::mt19937 draws(7);
    int msg = 0;
    int now = 86000;
    for (int step = 0; step < 3000; ++step) {
        now = (now + 1) % 86400;
        if (draws() % 8 == 0) {
            const int stamp = (now + 86400 + static_cast<int>(draws() % 700) - 100) % 86400;
            Relay().Dispatch(stamp, 1, receiver->m_id, ++msg);
            model.emplace_back(stamp, msg);
        }
        for (auto it = model.begin(); it != model.end();) {
            if (Messenger::IsDue(it->first, now, 86400)) {
                expected.push_back(it->second);
                it = model.erase(it);
            } else {
                ++it;
            }
        }
        for (int object = 0; object < 3; ++object)
            Relay().DispatchDelayed(now);
        ASSERT_EQ(Messages(receiver->received), expected) << "at tick " << now;
    }
    EXPECT_GT(expected.size(), 300u);
}

// A device that hangs up: the link closes it, tells its owner once, drops what is sent without
// the CTS notice, reads nothing, and opens the same name again once a second from its waits.
#include <gtest/gtest.h>

#include <vector>

#include "link/serial_link.h"
#include "tests/support/fake_machine.h"

namespace talvor::testing {
namespace {

class LinkReconnect : public ::testing::Test {
 protected:
  void SetUp() override {
    link.setNoticeHandler([this](LinkNotice notice) { notices.push_back(notice); });
    std::string error;
    ASSERT_TRUE(link.OCOMM("/dev/serial/by-id/usb-adapter", error));
  }
  FakeMachine fake;
  Machine machine = fake.machine();
  SerialLink link{machine};
  std::vector<LinkNotice> notices;
};

TEST_F(LinkReconnect, GoneDeviceIsReportedOnceAndLookedForOnceASecond) {
  fake.gone = true;
  fake.incoming = "stale";
  EXPECT_FALSE(link.dataWaiting());
  EXPECT_TRUE(link.disconnected());
  EXPECT_FALSE(fake.portOpen);  // closed at once
  EXPECT_FALSE(link.sendCommand("AF"));
  EXPECT_EQ(fake.sent, "");
  EXPECT_EQ(link.readByte(), 0);
  EXPECT_EQ(notices, std::vector<LinkNotice>{LinkNotice::disconnected});

  fake.waits = 0;
  link.SSLEEP(3.5);
  link.DEEPSLP(2.0);
  EXPECT_NEAR(fake.now, 5.5, 1e-6);
  // The first open, then one attempt at each of seconds 1 to 5.
  EXPECT_EQ(fake.opened.size(), 6u);
  EXPECT_LT(fake.waits, 40);
  EXPECT_EQ(notices.size(), 1u);

  fake.gone = false;
  link.SSLEEP(1.0);
  EXPECT_FALSE(link.disconnected());
  EXPECT_EQ(fake.opened.back(), "/dev/serial/by-id/usb-adapter");
  EXPECT_EQ(notices, (std::vector<LinkNotice>{LinkNotice::disconnected, LinkNotice::reconnected}));
  EXPECT_TRUE(link.sendCommand("RA"));
  EXPECT_EQ(fake.sent, "RA\r");
}

TEST_F(LinkReconnect, ClosedLinkNeitherRetriesNorReports) {
  fake.gone = true;
  link.closeLink();
  link.keepTrying();
  link.SSLEEP(3);
  EXPECT_EQ(fake.opened.size(), 1u);
  EXPECT_TRUE(notices.empty());
}

}  // namespace
}  // namespace talvor::testing

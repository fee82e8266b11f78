// Mouse events in the key queue: keys of their own kind that the readers of keys never see,
// and where a window point falls on the screen.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "platform/key_queue.h"
#include "platform/keyboard.h"
#include "platform/sdl/sdl_screen.h"

namespace talvor {
namespace {

TEST(MouseEvents, TravelTheKeyQueueUnseenByTheReadersOfKeys) {
  const std::string click = keys::mouse(keys::MouseAction::Click, 335, 200);
  const std::string wheel = keys::mouse(keys::MouseAction::WheelDown, 0, 479);
  KeyQueue queue;
  queue.push(click);
  EXPECT_FALSE(queue.hasKey());  // a pause waiting for a key goes on
  EXPECT_FALSE(queue.empty());
  queue.push("a");
  queue.push(wheel);
  queue.push(keys::extended(keys::kUp));
  EXPECT_EQ(queue.arrived(), 4u);  // every event wakes a wait, which then looks
  EXPECT_TRUE(queue.hasKey());
  EXPECT_EQ(queue.take(), "a");  // the click before it is passed over
  EXPECT_EQ(queue.takeEvent(), wheel);
  queue.push(click);
  queue.push("b");
  queue.dropMouseEvents();
  EXPECT_EQ(queue.takeEvent(), keys::extended(keys::kUp));
  EXPECT_EQ(queue.takeEvent(), "b");
  EXPECT_TRUE(queue.empty());

  const auto decoded = keys::mouseOf(wheel);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->action, keys::MouseAction::WheelDown);
  EXPECT_EQ(decoded->x, 0);
  EXPECT_EQ(decoded->y, 479);
  // No key is taken for a mouse event, nor a damaged event for anything.
  for (const std::string& other : {std::string("C"), keys::extended(keys::kHome),
                                   std::string("\0\xff", 2), std::string("\0\xffX1,2", 6),
                                   std::string("\0\xff"
                                               "C1",
                                               4)})
    EXPECT_FALSE(keys::mouseOf(other)) << other.size();
  EXPECT_FALSE(keys::isExtended(click, 0xff));
}

TEST(MouseEvents, WindowPointsFallOnTheScreenAtItsScale) {
  struct Case {
    int x, y, width, height;
    std::optional<std::pair<int, int>> pixel;
  };
  const Case cases[] = {
      {0, 0, 640, 480, std::make_pair(0, 0)},
      {639, 479, 640, 480, std::make_pair(639, 479)},
      {640, 100, 640, 480, std::nullopt},
      // Twice the size, centred in a wider window: 100 columns of border on each side.
      {100, 0, 1480, 960, std::make_pair(0, 0)},
      {99, 10, 1480, 960, std::nullopt},
      {771, 401, 1480, 960, std::make_pair(335, 200)},
      {1380, 10, 1480, 960, std::nullopt},
      // A window smaller than the screen still shows it at scale 1 from its corner.
      {300, 200, 600, 400, std::make_pair(320, 240)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SdlScreen::screenPoint(c.x, c.y, c.width, c.height), c.pixel)
        << c.x << "," << c.y << " in " << c.width << "x" << c.height;
}

}  // namespace
}  // namespace talvor

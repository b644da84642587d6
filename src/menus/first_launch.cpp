#include "menus/first_launch.hpp"

#include "engine/log.hpp"
#include "menus/persistent_data.hpp"

namespace riichi {

namespace {
using engine::ui::Vec2;
constexpr Vec2 kPanelSize{960, 900};
}  // namespace

FirstLaunchController::FirstLaunchController(engine::ui::UiNode& parent, Vec2 screen_size,
                                             PersistentData* pd_in)
    : MenuScreen(parent, "First launch", screen_size, kPanelSize, "Welcome to Riichi Mahjong!"),
      pd(pd_in),
      first_launch_go(&root()) {
    welcome_text = &menu_style::label(root(), "Welcome text", kWelcomeText,
                                      menu_style::fontSize(menu_style::kLabelSize, scale()));
    menu_style::placeTopLeft(*welcome_text, px(Vec2{60, -150}), px(Vec2{840, 560}));
    // A font wider than planned shrinks the text rather than spilling it.
    welcome_text->setBestFit(menu_style::fontSize(20, scale()),
                             menu_style::fontSize(menu_style::kLabelSize, scale()));
    dismiss_button = &menu_style::button(root(), "Dismiss", "Let's play", scale());
    menu_style::placeTopLeft(*dismiss_button, px(Vec2{230, -750}), px(Vec2{500, 110}));
    dismiss_button->onClick().add([this] { dismissFirstLaunchForever(); });
    start();
}

void FirstLaunchController::start() {
    if (!pd) engine::debugLog("FirstLaunchController has no settings");
    first_launch_go->setShown(pd && pd->FIRST_LAUNCH_VISIBLE);
}

void FirstLaunchController::dismissFirstLaunchForever() {
    first_launch_go->setShown(false);
    if (!pd) return;
    pd->FIRST_LAUNCH_VISIBLE = false;
    pd->save();
}

}  // namespace riichi

/*
 * Turns controller input into key codes in two ways: Handle translates single events as they
 * arrive, and AddHeld polls the present state of the open controllers. Both use the same button
 * table and dead-zone test, so they agree on what counts as pressed. Handle also keeps the list of
 * open controllers, which AddHeld reads and Close empties.
 */
#include "kit/sdl/controllers.h"

#include <algorithm>
#include <initializer_list>
#include <cstdlib>

#include "kit/keycodes.h"

namespace kit::sdl {
namespace {

struct ButtonKey {
  SDL_GameControllerButton button;
  int keyCode;
};

constexpr ButtonKey kButtons[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, KEY_INPUT_UP},       {SDL_CONTROLLER_BUTTON_DPAD_DOWN, KEY_INPUT_DOWN},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, KEY_INPUT_LEFT},   {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, KEY_INPUT_RIGHT},
    {SDL_CONTROLLER_BUTTON_A, KEY_INPUT_Z},              {SDL_CONTROLLER_BUTTON_B, KEY_INPUT_X},
    {SDL_CONTROLLER_BUTTON_START, KEY_INPUT_RETURN},
};

// Half the stick's travel: a stick at rest, or worn, stays inside it, and a
// push that is mostly up does not also steer sideways.
constexpr int kDeadZone = 16384;

int KeyOfButton(Uint8 button) {
  for (const ButtonKey& pair : kButtons)
    if (pair.button == button) return pair.keyCode;
  return 0;
}

// The arrow a left-stick axis stands for at this position, or 0 inside the dead zone.
int KeyOfStick(Uint8 axis, int value) {
  // The edge itself counts as pushed: -16383 gives 0, -16384 an arrow. As an int, even -32768 has
  // a valid absolute value.
  if (std::abs(value) < kDeadZone) return 0;
  if (axis == SDL_CONTROLLER_AXIS_LEFTX) return value < 0 ? KEY_INPUT_LEFT : KEY_INPUT_RIGHT;
  if (axis == SDL_CONTROLLER_AXIS_LEFTY) return value < 0 ? KEY_INPUT_UP : KEY_INPUT_DOWN;
  return 0;
}

}  // namespace

bool Controllers::Open() {
  if (open_) return true;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return false;
  open_ = true;
  return true;
}

void Controllers::Close() {
  // Controllers are closed before the subsystem that owns them shuts down. The open_ flag pairs
  // one quit with one successful init, so a second Close, as from the destructor, does nothing.
  for (SDL_GameController* controller : controllers_) SDL_GameControllerClose(controller);
  controllers_.clear();
  if (open_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  open_ = false;
}

int Controllers::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      // An added event carries a device index, a removed one an instance ID, so only this case has
      // to convert before the lookup.
      const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(event.cdevice.which);
      if (SDL_GameControllerFromInstanceID(id)) return 0;   // already ours
      if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which))
        controllers_.push_back(controller);
      return 0;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      SDL_GameController* gone = SDL_GameControllerFromInstanceID(event.cdevice.which);
      const auto it = std::find(controllers_.begin(), controllers_.end(), gone);
      if (gone && it != controllers_.end()) {
        SDL_GameControllerClose(gone);
        controllers_.erase(it);
      }
      return 0;
    }
    case SDL_CONTROLLERBUTTONDOWN: return KeyOfButton(event.cbutton.button);
    case SDL_CONTROLLERAXISMOTION: return KeyOfStick(event.caxis.axis, event.caxis.value);
    default: return 0;
  }
}

// Entries are only set, never cleared, so keys already marked in down stay held. The axes are
// tested separately, so a diagonal push can hold two arrows.
void Controllers::AddHeld(uint8_t down[256]) const {
  for (SDL_GameController* controller : controllers_) {
    for (const ButtonKey& pair : kButtons)
      if (SDL_GameControllerGetButton(controller, pair.button)) down[pair.keyCode] = 1;
    for (const SDL_GameControllerAxis axis : {SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY})
      if (const int code = KeyOfStick(axis, SDL_GameControllerGetAxis(controller, axis))) down[code] = 1;
  }
}

void Controllers::Pause() {
  // The controllers stay open meanwhile, so Resume only has to turn the events back on.
  if (open_) SDL_JoystickEventState(SDL_IGNORE);
}

void Controllers::Resume() {
  if (open_) SDL_JoystickEventState(SDL_ENABLE);
}

}  // namespace kit::sdl

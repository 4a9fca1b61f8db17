#pragma once

#include "resources/screen_space.h"

// The boxes of the match screen, as (left, bottom, right, top) in the -1 to 1 space. The board
// stands on the left (see BoardPlacement), the labels and values in a panel on the right with
// the two buttons below it, and the quit question in the middle.
namespace PlayLayout {

// "Cancel", in every mode.
inline constexpr Rect cornerButton{0.4f, -0.8f, 0.9f, -0.68f};
// "play", while no match runs.
inline constexpr Rect playButton{0.4f, -0.66f, 0.9f, -0.46f};

inline constexpr Rect quitCancelButton{0.0f, -0.1f, 0.3f, 0.1f};
inline constexpr Rect quitOkButton{-0.3f, -0.1f, -0.1f, 0.1f};
// Its lower edge lies 0.02 inside the two buttons' boxes.
inline constexpr Rect quitPromptBox{-0.3f, 0.08f, 0.3f, 0.18f};

inline constexpr Rect scoreLabelBox{0.45f, 0.75f, 0.85f, 0.85f};
inline constexpr Rect scoreValueBox{0.45f, 0.65f, 0.85f, 0.75f};
inline constexpr Rect timeLabelBox{0.45f, 0.45f, 0.85f, 0.55f};
inline constexpr Rect timeValueBox{0.45f, 0.35f, 0.85f, 0.45f};
inline constexpr Rect stageLabelBox{0.45f, 0.15f, 0.85f, 0.25f};
inline constexpr Rect stageValueBox{0.45f, 0.05f, 0.85f, 0.15f};
inline constexpr Rect bannerBox{0.45f, -0.15f, 0.85f, -0.05f};

// The translucent panels: under the board, under the labels and values, and under the lost
// overlay and the quit question, which share theirs.
inline constexpr Rect boardPanel{-0.9f, -0.9f, 0.3f, 0.9f};
inline constexpr Rect valuesPanel{0.4f, -0.36f, 0.9f, 0.9f};
inline constexpr Rect middlePanel{-0.35f, -0.15f, 0.35f, 0.25f};

inline constexpr Rect lostTitleBox{-0.3f, 0.0f, 0.3f, 0.2f};
inline constexpr Rect lostHintBox{-0.3f, -0.1f, 0.3f, 0.0f};

}  // namespace PlayLayout

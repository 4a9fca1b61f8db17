// The first move of a match as a player makes it, from the title menu: "play", the match screen's
// "play" button, the board's middle cell, and the computer's answer in red. Positions are in the
// game's coordinates.
import assert from 'node:assert/strict';

export const menuPlayY = 0.19;
export const playButton = [0.65, -0.56];
export const boardCentre = [-0.3, 0];
export const outOfTheWay = [0.95, 0.95];

// Pixels that are clearly red: the computer's marks, "You lost...".
export const red = (r, g, b) => r > 170 && g < 110 && b < 110;

// Plays it in `game`, keeping screenshots of the board before and after as `shots`-ready and
// `shots`-playing.
export async function playFirstMove(game, shots) {
  // The blinking red or blue "play" button of the match screen: one channel strongly lit.
  const playButtonShown = (picture) => picture.share(game.pixelX(0.4), game.pixelY(-0.46),
    game.pixelX(0.9), game.pixelY(-0.66), (r, g, b) => Math.max(r, g, b) > 200) > 0.02;
  const boardRed = (picture) => picture.share(game.pixelX(-0.7), game.pixelY(0.532),
    game.pixelX(0.1), game.pixelY(-0.532), red);

  assert.ok(await game.clickAt(0, menuPlayY), 'the pointer is not seen in the menu');
  assert.ok(await game.pointAt(...outOfTheWay));
  assert.ok(await game.waitFor(playButtonShown, `${shots} screen`), 'the match screen does not show');
  const redBefore = boardRed(await game.capture());
  game.saveScreenshot(`${shots}-ready`);

  assert.ok(await game.clickAt(...playButton));
  assert.ok(await game.clickAt(...boardCentre));
  assert.ok(await game.pointAt(...outOfTheWay));
  assert.ok(await game.waitFor((picture) => boardRed(picture) > redBefore + 0.002, `${shots} red mark`),
    'no red mark of the computer\'s answer');
  game.saveScreenshot(`${shots}-playing`);
}

#pragma once

// The high-score file lives in the page's memory; its lasting copy is in the browser's IndexedDB.
// The stored copy is put into the working folder before the program starts (web_score_store.js);
// each time the game has replaced the file, the layer's next frame step stores it again.

// Starts noticing the game's saves. Once, before the program runs.
void watchScoreFile();
// Stores the score file if the game has replaced it since the last call. Before each frame.
void keepScoreFile();

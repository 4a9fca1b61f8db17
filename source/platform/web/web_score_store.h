#pragma once

// The high-score file lives in the page's memory; its lasting copy is in the browser's IndexedDB.
// The stored copy is put into the working folder before the program starts (web_score_store.js);
// after each presented frame this notices a changed file and stores it again.
void keepScoreFile();

ANN; 12abc

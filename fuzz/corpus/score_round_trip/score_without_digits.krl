ANN;abc

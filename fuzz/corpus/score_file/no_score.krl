ANN;

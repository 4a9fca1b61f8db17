ANN;-1

ANN;	 7

A;B;7

AB;4

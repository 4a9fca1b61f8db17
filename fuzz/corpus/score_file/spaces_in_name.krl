  Ann Lee ;9

RTE "only";

// The kit's drawing operations against the same pixels written straight into the LCD's
// store: each pair registered with the floors' benchmarks and printed as one row of the table,
// budget 1.5 x. LcdTextWidth writes no pixels: it is held against drawing the same text.
#pragma once

#include "bench/median_reporter.h"

void RegisterOperationBenchmarks();
void PrintOperationRows(const MedianReporter& reporter);

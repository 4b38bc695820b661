// The number labels of CHART: at most five characters, large values scaled with K, M or G.
#pragma once
#include <string>

std::string chart_label(double v);

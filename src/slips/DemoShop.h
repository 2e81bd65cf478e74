#pragma once
#include <QString>

// A realistic demo shop: Korean product names with EAN-13 barcodes and
// classifications, customers and suppliers, and a year of sales, returns,
// purchases, payments and adjustments. At scale 1: 20,000 products, 2,000
// partners and about 110,000 slips with 330,000 lines, without a closing.
struct DemoOptions
{
    double scale = 1.0;
    int year = 2024;
    unsigned seed = 20240101;
};

namespace DemoShop {
// Fills the open store database, which must hold no slips yet. The derived
// figures (stock, cost, balances, daily totals, points) come from the
// recalculations, so the shop passes the integrity check.
bool fill(const DemoOptions &options, QString *error);
// The product with the most lines (the benchmark's back-dated sale uses it).
QString busiestProduct();
}

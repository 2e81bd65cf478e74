#pragma once
#include <QString>

class PosCart;
class PosTender;

// DataLoad: a saved or held slip put back on the counter for change; the
// save then replaces it. False (with a message) when it cannot be read.
namespace PosLoad {
bool DataLoad(PosCart &cart, PosTender &tender, const QString &date, const QString &number, bool held);
}

#include "inventory/StockInquiry.h"

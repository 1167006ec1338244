#pragma once
// ShopTransactionInfoDisplayPanel: the shop screen's message panel (checking message, result).
#include "UI/Widgets/InfoDisplayPanel.h"

class ShopTransactionInfoDisplayPanel : public InfoDisplayPanel {};

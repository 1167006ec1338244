/*
 * The kinds of shop transaction; a default-made ShopTransactionData is a Buy.
 */
#pragma once
namespace Common::Shop {

enum class ShopTransactionType { Buy = 0, Sell = 1, Shelf = 2, UnShelf = 3 };

}  // namespace Common::Shop

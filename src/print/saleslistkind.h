#pragma once

namespace vexa {

// The sales lists an invoice prints on. Kept apart from SalesList so that
// windows can name a list without the grid report types.
enum class SalesListKind {
    GoodsAndServices,  // 销售货物或者提供应税劳务清单, 小计 per page and 总计
    SpecialInvoice,    // 增值税专用发票销货清单, with 价税合计(大写)
    TaxableGoods,      // 增值税应税货物或劳务销货清单 (附件一)
};

} // namespace vexa

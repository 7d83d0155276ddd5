#include "product/ProductConstants.h"

#ifndef ZEB_PRODUCT_PAGE_URL
#error "ZEB_PRODUCT_PAGE_URL (the product page address) must be defined by the build"
#endif

// The settings texts are recognised by the page's last path segment.
static_assert(std::string_view(ZEB_PRODUCT_PAGE_URL).ends_with("/tessaphon-studio"),
              "the product page address must end in /tessaphon-studio");

const std::string_view productPageUrl = ZEB_PRODUCT_PAGE_URL;
const std::string_view productManualUrl = ZEB_PRODUCT_PAGE_URL "/manual/3.15";

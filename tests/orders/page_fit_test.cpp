#include "orders/page_fit.h"

#include <gtest/gtest.h>

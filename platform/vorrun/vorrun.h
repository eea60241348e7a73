#pragma once
// The shared run-time library, whole: free SQL, variants, configuration and window settings,
// rights, marks, text and money functions, classifier values, groups as XML, message boxes.

#include "platform/vorrun/classifiers.h"
#include "platform/vorrun/context.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/group_xml.h"
#include "platform/vorrun/list_columns.h"
#include "platform/vorrun/marks.h"
#include "platform/vorrun/messages.h"
#include "platform/vorrun/money.h"
#include "platform/vorrun/pickers.h"
#include "platform/vorrun/rights.h"
#include "platform/vorrun/send_email.h"
#include "platform/vorrun/settings.h"
#include "platform/vorrun/text_functions.h"
#include "platform/vorrun/text_services.h"
#include "platform/vorrun/variants.h"

/*
 * Defines the logging categories, which drop debug messages unless logging rules enable them.
 */
#include "Log.h"

Q_LOGGING_CATEGORY(lcRequest, "solk.request", QtInfoMsg)
Q_LOGGING_CATEGORY(lcSession, "solk.session", QtInfoMsg)
Q_LOGGING_CATEGORY(lcPictures, "solk.pictures", QtInfoMsg)
Q_LOGGING_CATEGORY(lcUi, "solk.ui", QtInfoMsg)

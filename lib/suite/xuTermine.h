#pragma once

#include <QString>

class AdoQuery;

// Code when every appointment-kind number 01..99 is taken.
inline constexpr int kTerminartenVergeben = 99;

// Next free appointment-kind number ("01" .. "99"): the highest numeric TERMINART
// variant plus one (non-numeric variants count as 0). A database error gives code 1000
// and "01"; when 99 is taken, code kTerminartenVergeben, a message and "".
QString xGetNextTerminart(AdoQuery* Query, int& iErrorCode, QString& sErrorMessage);

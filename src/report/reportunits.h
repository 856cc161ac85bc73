#pragma once

namespace vexa::ReportUnits {

// Report geometry is kept in units of 1/96 inch, so a template looks the same
// on every device; paper and margins are kept in millimetres.
constexpr double kPerInch = 96.0;
constexpr double kMmPerInch = 25.4;

constexpr double fromMm(double mm) { return mm * kPerInch / kMmPerInch; }
constexpr double toMm(double units) { return units * kMmPerInch / kPerInch; }

} // namespace vexa::ReportUnits

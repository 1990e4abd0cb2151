/*
 * Gives the screens' button actions minimal bodies: the back and cancel actions push a new home
 * screen, while the start, scan and both save actions do nothing.
 */
#include "app/Conventions.h"
#include "screens/PartTwoController.h"
#include "screens/SummaryController.h"
#include "screens/SummaryOutController.h"
#include "screens/ViewController.h"

namespace ferntally {

// None of these bodies reads the sender button.
void ViewController::BtnStart_TouchUpInside(ui::Button*) {}
void PartTwoController::BtnStartScan_TouchUpInside(ui::Button*) {}
void PartTwoController::BtnBackToMain_TouchUpInside(ui::Button*) { pushNewHomeScreen(*this); }
void SummaryController::BtnCancelIn_TouchUpInside(ui::Button*) { pushNewHomeScreen(*this); }
void SummaryController::BtnSaveIn_TouchUpInside(ui::Button*) {}
void SummaryOutController::BtnCancel_TouchUpInside(ui::Button*) { pushNewHomeScreen(*this); }
void SummaryOutController::BtnSaveOut_TouchUpInside(ui::Button*) {}

} // namespace ferntally

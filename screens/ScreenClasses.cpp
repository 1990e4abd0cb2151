/*
 * Binds each of the four screen classes to the runtime class name the storyboard gives it, then
 * links its storyboard outlet names to member pointers and its action names to handler methods.
 * Each registration is one chain of calls on what registerScreen returns, so a screen's outlets
 * and actions belong in the chain that follows its own registerScreen call.
 */
#include "screens/ScreenClasses.h"

#include "screens/PartTwoController.h"
#include "screens/SummaryController.h"
#include "screens/SummaryOutController.h"
#include "screens/ViewController.h"

namespace ferntally {

// The quoted names must match the storyboard's names exactly, while the member pointers beside
// them are checked by the compiler.
void registerScreenClasses(ui::ClassRegistry& registry) {
    registry.registerScreen<ViewController>("ViewController")
        .outlet("btnStart", &ViewController::btnStart)
        .outlet("NameTTT", &ViewController::NameTTT)
        .action("BtnStart_TouchUpInside", &ViewController::BtnStart_TouchUpInside);

    registry.registerScreen<PartTwoController>("PartTwoController")
        .outlet("btnBackToMain", &PartTwoController::btnBackToMain)
        .outlet("btnStartScan", &PartTwoController::btnStartScan)
        .action("BtnStartScan_TouchUpInside", &PartTwoController::BtnStartScan_TouchUpInside)
        .action("BtnBackToMain_TouchUpInside", &PartTwoController::BtnBackToMain_TouchUpInside);

    // The picker outlet pvCodes is only wired here; its data source and delegate are set later, in
    // the screen's viewDidLoad.
    registry.registerScreen<SummaryController>("SummaryController")
        .outlet("btnCancelIn", &SummaryController::btnCancelIn)
        .outlet("btnSaveIn", &SummaryController::btnSaveIn)
        .outlet("pvCodes", &SummaryController::pvCodes)
        .outlet("txtAccountNumber", &SummaryController::txtAccountNumber)
        .outlet("txtOperator", &SummaryController::txtOperator)
        .action("BtnCancelIn_TouchUpInside", &SummaryController::BtnCancelIn_TouchUpInside)
        .action("BtnSaveIn_TouchUpInside", &SummaryController::BtnSaveIn_TouchUpInside);

    registry.registerScreen<SummaryOutController>("SummaryOutController")
        .outlet("btnCancel", &SummaryOutController::btnCancel)
        .outlet("btnSaveOut", &SummaryOutController::btnSaveOut)
        .outlet("txtAccountNumber", &SummaryOutController::txtAccountNumber)
        .outlet("txtCode", &SummaryOutController::txtCode)
        .outlet("txtDate", &SummaryOutController::txtDate)
        .outlet("txtHours", &SummaryOutController::txtHours)
        .outlet("txtOperator", &SummaryOutController::txtOperator)
        .action("BtnCancel_TouchUpInside", &SummaryOutController::BtnCancel_TouchUpInside)
        .action("BtnSaveOut_TouchUpInside", &SummaryOutController::BtnSaveOut_TouchUpInside);
}

} // namespace ferntally

/*
 * Tests how the Qt front end draws ui screens and routes input. Widgets follow the order and text
 * of their views, and taps reach screen actions. Alerts, the loading overlay, blocking waits and
 * overlay widgets keep taps from the screen. Covered screens hold no widgets, and the picker is
 * drawn as a list. Each test gets a fresh FrontEnd, with the delegate launched and the window
 * shown and settled. settle is called after changes so that layout and deferred deletions are done
 * before checks. Several tests also save window screenshots as PNG files.
 */
#include "DesktopTestScreens.h"
#include "QtTestApplication.h"

#include "platform/desktop/FrontEnd.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BlockingWait.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EventLog.h"
#include "platform/ui/MainQueue.h"

#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using desktoptest::HomeScreen;
using desktoptest::PickScreen;

QString pngPath(const char* name) {
    // The build supplies the directory as a string literal, which is joined to the slash by
    // literal concatenation before the file name is appended.
    return QStringLiteral(FERNTALLY_DESKTOP_PNG_DIR "/") + QLatin1String(name);
}

// Counts paint events that a widget receives.
class PaintCounter : public QObject {
public:
    std::atomic<int> paints{0};

protected:
    // Returning false lets every paint still reach the widget, so counting changes nothing on
    // screen.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

class FrontEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        desktoptest::registerClasses();
        ui::MainQueue::bindToCurrentThread();
        ui::EventLog::shared().clear();
        frontEnd = std::make_unique<desktop::FrontEnd>(desktoptest::QtTestApplication::argc(),
                                                       desktoptest::QtTestApplication::argv());
        ASSERT_TRUE(ui::Application::launch(desktoptest::kDelegateClass));
        frontEnd->showWindow();
        settle();
    }

    void TearDown() override {
        // Teardown destroys the front end first, then clears alerts, loading, queued work and the
        // application, so nothing is left for the next test's SetUp.
        frontEnd.reset();
        ui::AlertView::dismissAllForTesting();
        ui::Dialogs::hideLoading();
        ui::MainQueue::discardPending();
        ui::Application::shutdown();
    }

    // Lets Qt run what is pending, including the release of widgets let go of meanwhile.
    static void settle() {
        QCoreApplication::processEvents();
        // processEvents does not run deferred deletions, so they are sent explicitly. Without
        // this, widgets released earlier would still be counted or found.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    ui::ViewController& top() const {
        return *ui::Application::shared().window()->rootViewController().topViewController();
    }
    template <class Screen>
    Screen& topAs() const {
        // A dynamic_cast to a reference throws std::bad_cast if the top screen is of another type.
        return dynamic_cast<Screen&>(top());
    }
    template <class W>
    W* drawn(const ui::View* view) const {
        return dynamic_cast<W*>(frontEnd->widgetFor(*view));
    }
    QWidget* alertLayer() const {
        // Both layers are found by object name among the window's children.
        return frontEnd->window()->findChild<QWidget*>(QStringLiteral("alertOverlay"));
    }
    QWidget* loadingLayer() const {
        return frontEnd->window()->findChild<QWidget*>(QStringLiteral("loadingOverlay"));
    }
    QPushButton* alertButton(const QString& text) const {
        // Hidden buttons are skipped, so only the alert on show can match. Returns null when no
        // visible button has the text.
        for (auto* button : alertLayer()->findChildren<QPushButton*>())
            if (button->isVisible() && button->text() == text)
                return button;
        return nullptr;
    }
    QPushButton* actButton() const { return drawn<QPushButton>(topAs<HomeScreen>().btnAct); }

    std::unique_ptr<desktop::FrontEnd> frontEnd;
};

TEST_F(FrontEndTest, TheWindowShowsTheRootScreensViewsTopDownInStoryboardOrder) {
    QWidget* window = frontEnd->window();
    // The window is 390 by 844, and the layout checks below measure against this size.
    EXPECT_EQ(window->size(), QSize(390, 844));
    int previousBottom = 0;
    for (const auto& view : top().views()) {
        QWidget* widget = frontEnd->widgetFor(*view);
        ASSERT_NE(widget, nullptr);
        EXPECT_TRUE(widget->isVisible());
        if (auto* label = dynamic_cast<QLabel*>(widget)) {
            EXPECT_EQ(label->text().toStdString(), static_cast<ui::Label&>(*view).text());
        }
        if (auto* button = dynamic_cast<QPushButton*>(widget)) {
            EXPECT_EQ(button->text().toStdString(), static_cast<ui::Button&>(*view).title());
            EXPECT_GE(button->height(), 56);
        }
        const QRect box(widget->mapTo(window, QPoint(0, 0)), widget->size());
        // Each widget's top must be at or below the previous widget's bottom, so the views are
        // stacked in storyboard order without overlapping.
        EXPECT_GE(box.top(), previousBottom) << view->style();
        previousBottom = box.bottom();
    }
    // The buttons that end the screen sit at the bottom, within reach of a thumb.
    EXPECT_GT(previousBottom, window->height() - 80);
    EXPECT_EQ(window->findChild<QPushButton*>(QStringLiteral("btnAct")), actButton());
    EXPECT_TRUE(frontEnd->grabPng(pngPath("desktop-home.png")));
}

TEST_F(FrontEndTest, ATapOnTheDrawnButtonReachesTheScreensAction) {
    QTest::mouseClick(actButton(), Qt::LeftButton);
    EXPECT_EQ(topAs<HomeScreen>().taps, 1);
    actButton()->click();
    EXPECT_EQ(topAs<HomeScreen>().taps, 2);
}

TEST_F(FrontEndTest, LabelsFollowTheirViewsAndShowMarkupAsPlainText) {
    ui::Label& account = *topAs<HomeScreen>().txtAccount;
    account.setText("<b>ACC-9</b> & co");
    auto* label = drawn<QLabel>(&account);
    EXPECT_EQ(label->text(), QStringLiteral("<b>ACC-9</b> & co"));
    // Plain text format shows the markup literally instead of rendering it as bold.
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    topAs<HomeScreen>().btnAct->setTitle("Save & go");
    // A single & in a QPushButton text marks a shortcut letter, so the front end doubles it to
    // show the character itself.
    EXPECT_EQ(actButton()->text(), QStringLiteral("Save && go"));
}

TEST_F(FrontEndTest, AlertsShowOldestFirstAndTheirButtonsCloseThemAndCallTheHandler) {
    std::vector<long> pressed;
    // As the handler shows below, pressing Yes reports index 1.
    auto question =
        std::make_unique<ui::AlertView>("Is this you?", "Dana Reyes", "No", std::vector<std::string>{"Yes"});
    question->buttonHandler = [&](ui::AlertView&, long index) { pressed.push_back(index); };
    ui::AlertView::show(std::move(question));
    // This alert is queued behind the question and shows only after the question closes.
    ui::Dialogs::simpleAlert("No barcode was read. Please scan again.", "Scan");
    settle();

    ASSERT_TRUE(alertLayer()->isVisible());
    EXPECT_EQ(alertLayer()->geometry(), frontEnd->window()->rect());
    auto* title = alertLayer()->findChild<QLabel*>();
    EXPECT_EQ(title->text(), QStringLiteral("Is this you?"));
    EXPECT_EQ(alertLayer()->findChild<QTextEdit*>()->toPlainText(), QStringLiteral("Dana Reyes"));
    EXPECT_TRUE(frontEnd->grabPng(pngPath("desktop-alert.png")));

    // The screen beneath takes no taps while an alert is up.
    QTest::mouseClick(actButton(), Qt::LeftButton);
    EXPECT_EQ(topAs<HomeScreen>().taps, 0);

    ASSERT_NE(alertButton("Yes"), nullptr);
    QTest::mouseClick(alertButton("Yes"), Qt::LeftButton);
    EXPECT_EQ(pressed, std::vector<long>{1});
    settle();
    // Closing the question brings up the queued alert on the same layer.
    ASSERT_TRUE(alertLayer()->isVisible());
    EXPECT_EQ(alertLayer()->findChild<QTextEdit*>()->toPlainText(),
              QStringLiteral("No barcode was read. Please scan again."));

    QTest::mouseClick(alertButton("OK"), Qt::LeftButton);
    settle();
    EXPECT_TRUE(ui::AlertView::presented().empty());
    EXPECT_FALSE(alertLayer()->isVisible());
    QTest::mouseClick(actButton(), Qt::LeftButton);
    EXPECT_EQ(topAs<HomeScreen>().taps, 1);
}

TEST_F(FrontEndTest, ALongMessageWithoutSpacesStaysInsideTheWindow) {
    // 6000 letters with no space give the text nowhere to wrap, yet the card must still fit in the
    // window with its OK button showing.
    ui::Dialogs::simpleAlert("{\"error\":\"" + std::string(6000, 'x') + "\"}", "Something went wrong");
    settle();
    QWidget* card = alertLayer()->findChild<QWidget*>(QStringLiteral("alertCard"));
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(
        frontEnd->window()->rect().contains(QRect(card->mapTo(frontEnd->window(), QPoint()), card->size())));
    EXPECT_TRUE(alertButton("OK")->isVisible());
    EXPECT_TRUE(frontEnd->grabPng(pngPath("desktop-alert-long.png")));
}

TEST_F(FrontEndTest, TheLoadingOverlayShowsItsTextAndDropsTapsWithoutReplayingThem) {
    // With focus on the button, the Space key below would press it unless input is blocked.
    actButton()->setFocus();
    ui::Dialogs::showLoading("Saving your clocking…");
    settle();
    ASSERT_TRUE(loadingLayer()->isVisible());
    EXPECT_EQ(loadingLayer()->findChild<QLabel*>()->text(), QStringLiteral("Saving your clocking…"));
    EXPECT_TRUE(frontEnd->inputBlocked());
    EXPECT_TRUE(frontEnd->grabPng(pngPath("desktop-loading.png")));

    QTest::mouseClick(actButton(), Qt::LeftButton);
    QTest::keyClick(actButton(), Qt::Key_Space);
    settle();
    EXPECT_EQ(topAs<HomeScreen>().taps, 0);

    ui::Dialogs::hideLoading();
    settle();
    EXPECT_FALSE(loadingLayer()->isVisible());
    // Hiding the overlay must not replay the taps that were dropped while it was up.
    EXPECT_EQ(topAs<HomeScreen>().taps, 0);
    QTest::mouseClick(actButton(), Qt::LeftButton);
    EXPECT_EQ(topAs<HomeScreen>().taps, 1);
}

// A blocking wait drops taps by itself; with the indicator up the window also keeps painting it.
class BlockingWaitTest : public FrontEndTest, public ::testing::WithParamInterface<bool> {};

TEST_P(BlockingWaitTest, DuringABlockingWaitTheWindowRepaintsAndTapsAreDropped) {
    const bool withIndicator = GetParam();
    PaintCounter counter;
    // The counter on the loading layer shows whether the window keeps repainting during the wait.
    loadingLayer()->installEventFilter(&counter);
    QPushButton* button = actButton();
    std::atomic<bool> stepRan{false};
    bool overlayVisible = false;
    if (withIndicator)
        ui::MainQueue::post([] { ui::Dialogs::showLoading("Saving your clocking…"); });
    // This step must run while BlockingWait::run is still waiting, as stepRanBeforeWorkEnded
    // checks. It tries three kinds of tap: a direct click on the widget, a click on the window at
    // the button's position, and raw press and release events posted to the button.
    ui::MainQueue::post([&] {
        overlayVisible = loadingLayer()->isVisible();
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::mouseClick(frontEnd->window()->windowHandle(), Qt::LeftButton, {},
                          button->mapTo(frontEnd->window(), button->rect().center()));
        const QPointF centre = button->rect().center();
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
            QCoreApplication::postEvent(button,
                                        new QMouseEvent(type, centre, button->mapToGlobal(centre),
                                                        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
        stepRan = true;
    });

    bool stepRanBeforeWorkEnded = false;
    // The work sleeps 300 ms and then records whether the posted step had already run by then.
    ui::BlockingWait::run([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        stepRanBeforeWorkEnded = stepRan;
    });

    EXPECT_TRUE(stepRanBeforeWorkEnded);
    EXPECT_EQ(overlayVisible, withIndicator);
    if (withIndicator) {
        EXPECT_GT(counter.paints, 0);
    }
    ui::Dialogs::hideLoading();
    settle();
    // settle delivers any posted events still queued, and even these must not have reached the
    // action.
    EXPECT_EQ(topAs<HomeScreen>().taps, 0);
    EXPECT_FALSE(frontEnd->inputBlocked());
}

INSTANTIATE_TEST_SUITE_P(IndicatorUpOrNot, BlockingWaitTest, ::testing::Bool());

TEST_F(FrontEndTest, ACoveredScreenHoldsNoWidgetsAndWidgetsDoNotGrowWithPushes) {
    HomeScreen& home = topAs<HomeScreen>();
    drawn<QPushButton>(home.btnNext)->click();
    settle();
    ASSERT_NE(dynamic_cast<PickScreen*>(&top()), nullptr);
    for (const auto& view : home.views())
        EXPECT_EQ(frontEnd->widgetFor(*view), nullptr);
    // Only one scroll area with the screenView name exists, so the covered screen's view is not
    // kept.
    EXPECT_EQ(frontEnd->window()->findChildren<QScrollArea*>(QStringLiteral("screenView")).size(), 1);
    // The covered screen's model keeps its text even though its widgets are gone.
    EXPECT_EQ(home.txtAccount->text(), "ACC-1204");

    const auto widgetCount = [&] { return frontEnd->window()->findChildren<QObject*>().size(); };
    const auto afterOneRound = widgetCount();
    // Each round pushes a Home and then a Pick, so any widget left behind would raise the count.
    for (int round = 0; round < 20; ++round) {
        drawn<QPushButton>(topAs<PickScreen>().btnBack)->click();
        drawn<QPushButton>(topAs<HomeScreen>().btnNext)->click();
        settle();
    }
    EXPECT_EQ(widgetCount(), afterOneRound);
    // One root, one Pick from the first click and 20 rounds of two pushes make 1 + 1 + 40 = 42
    // controllers.
    EXPECT_EQ(ui::Application::shared().window()->rootViewController().viewControllers().size(), 42u);
}

TEST_F(FrontEndTest, ThePickerShowsItsRowsFiftyHighAndAClickSelectsAndTellsTheDelegate) {
    drawn<QPushButton>(topAs<HomeScreen>().btnNext)->click();
    settle();
    PickScreen& pick = topAs<PickScreen>();
    auto* list = drawn<QListWidget>(pick.pvRows);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 5);
    EXPECT_EQ(list->item(3)->text(), QStringLiteral("TRAVEL"));
    EXPECT_EQ(list->visualItemRect(list->item(0)).height(), 50);
    // The first row, the prompt, starts selected before any click.
    EXPECT_TRUE(list->item(0)->isSelected());

    // Row 2 is TRAINING. The click must reach the delegate once and move the picker's selection.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
    EXPECT_EQ(pick.model.selections, std::vector<long>{2});
    EXPECT_EQ(pick.pvRows->selectedRowInComponent(0), 2);
    EXPECT_TRUE(list->item(2)->isSelected());
    EXPECT_TRUE(frontEnd->grabPng(pngPath("desktop-picker.png")));

    // A selection the program makes moves the highlight and tells nobody.
    pick.pvRows->selectRow(1, 0);
    EXPECT_TRUE(list->item(1)->isSelected());
    EXPECT_EQ(pick.model.selections, std::vector<long>{2});
}

TEST_F(FrontEndTest, AnOverlayWidgetCoversTheScreenAndAloneTakesTapsUntilRemoved) {
    // The overlay has no parent. After removeOverlayWidget it is deleted, as the null guard shows
    // after settle.
    auto* overlay = new QWidget;
    overlay->setStyleSheet(QStringLiteral("background: #202020;"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), overlay);
    int cancels = 0;
    QObject::connect(cancel, &QPushButton::clicked, [&] {
        ++cancels;
        frontEnd->removeOverlayWidget();
    });
    QPointer<QWidget> guard = overlay;

    frontEnd->showOverlayWidget(overlay);
    settle();
    EXPECT_EQ(frontEnd->overlayWidget(), overlay);
    EXPECT_EQ(overlay->geometry(), frontEnd->window()->rect());
    EXPECT_TRUE(overlay->isVisible());
    QTest::mouseClick(actButton(), Qt::LeftButton);
    EXPECT_EQ(topAs<HomeScreen>().taps, 0);

    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_EQ(cancels, 1);
    settle();
    EXPECT_TRUE(guard.isNull());
    EXPECT_EQ(frontEnd->overlayWidget(), nullptr);
    QTest::mouseClick(actButton(), Qt::LeftButton);
    EXPECT_EQ(topAs<HomeScreen>().taps, 1);
}

TEST_F(FrontEndTest, AWidgetAnotherComponentLaysOverTheWindowIsTheOverlayAndAlertsStayAboveIt) {
    // The overlay is added straight to the window as its child instead of through
    // showOverlayWidget, and the front end still treats it as the overlay.
    QPointer<QWidget> overlay = new QWidget(frontEnd->window());
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), overlay);
    overlay->setGeometry(frontEnd->window()->rect());
    overlay->show();
    overlay->raise();
    settle();
    EXPECT_EQ(frontEnd->overlayWidget(), overlay.data());
    QTest::keyClick(actButton(), Qt::Key_Space);
    QTest::mouseClick(actButton(), Qt::LeftButton);
    EXPECT_EQ(topAs<HomeScreen>().taps, 0);

    ui::Dialogs::simpleAlert("No camera was found.", "Scan");
    settle();
    const QPoint middle = frontEnd->window()->rect().center();
    // The widget at the window's centre must be the alert layer or inside it, so the alert sits
    // above the overlay.
    EXPECT_TRUE(alertLayer()->isAncestorOf(frontEnd->window()->childAt(middle)) ||
                frontEnd->window()->childAt(middle) == alertLayer());
    int cancels = 0;
    QObject::connect(cancel, &QPushButton::clicked, [&] { ++cancels; });
    QTest::mouseClick(cancel, Qt::LeftButton);
    // The alert covers Cancel, so the click does not reach it until OK closes the alert.
    EXPECT_EQ(cancels, 0);
    QTest::mouseClick(alertButton("OK"), Qt::LeftButton);
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_EQ(cancels, 1);

    // Hidden on its way out, it no longer takes the screen's taps.
    overlay->hide();
    // The widget is hidden at once but deleted only on the next settle. Its overlay status must
    // clear by then.
    overlay->deleteLater();
    QTest::mouseClick(actButton(), Qt::LeftButton);
    EXPECT_EQ(topAs<HomeScreen>().taps, 1);
    settle();
    EXPECT_EQ(frontEnd->overlayWidget(), nullptr);
}

} // namespace

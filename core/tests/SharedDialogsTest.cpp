// The dialogs in core/ui that every subsystem shows: the amount prompt and the
// Yes/No hint with its "nicht mehr anzeigen" box.
#include "core/testing/TestSupport.h"
#include "core/ui/HinweisMitCheckbox.h"
#include "core/ui/TInputBetragDlg.h"
#include "core/ui/TNumberEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace domv;

namespace {
// A control of a window by its object name; fails the test when it is missing.
template <class T>
T* child(QWidget& window, const char* name)
{
    T* c = window.findChild<T*>(QString::fromLatin1(name));
    EXPECT_TRUE(c) << name;
    return c;
}
}

TEST(AmountPrompt, NegativeAmountStaysOpenAbbruchStillHandsBackTheValue)
{
    test::MessageRecorder rec;
    TInputBetragDlg dlg;
    double betrag = 10;
    bool stayedOpen = false;
    QTimer::singleShot(0, [&] {
        auto* field = child<TNumberEdit>(dlg, "NumberEdit1");
        field->setFocus();
        field->setText(QStringLiteral("-5,00"));
        child<QPushButton>(dlg, "OKBtn")->click();
        stayedOpen = dlg.isVisible();
        child<QPushButton>(dlg, "CancelBtn")->click();
    });
    EXPECT_FALSE(dlg.Execute(betrag, true));
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(betrag, -5.0);
    EXPECT_EQ(rec.texts(), QStringList{QStringLiteral("Geben Sie bitte einen Betrag grösser gleich Null ein.")});

    TInputBetragDlg second;
    betrag = 3;
    QTimer::singleShot(0, [&] {
        second.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&second));
        auto* field = child<TNumberEdit>(second, "NumberEdit1");
        QTest::keyClicks(field, QStringLiteral("1234,5"));
        QTest::keyClick(field, Qt::Key_S, Qt::ControlModifier);
        if (second.isVisible())
            second.done(-1); // the shortcut did not reach the dialog
    });
    EXPECT_TRUE(second.Execute(betrag, true));
    EXPECT_EQ(betrag, 1234.5);
}

TEST(HintWithCheckBox, AnswerAndCheckBoxReachTheCaller)
{
    struct Fall {
        const char* knopf;
        bool haken;
        bool antwort;
    };
    static const Fall faelle[] = {
        {"JaBtn", false, true},
        {"JaBtn", true, true},
        {"NeinBtn", false, false},
        {"NeinBtn", true, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.knopf) + (f.haken ? " ticked" : " unticked"));
        QString titel, text;
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_TRUE(box);
            titel = box->windowTitle();
            text = child<QLabel>(*box, "Label1")->text();
            EXPECT_FALSE(child<QCheckBox>(*box, "CheckBox1")->isChecked());
            child<QCheckBox>(*box, "CheckBox1")->setChecked(f.haken);
            child<QPushButton>(*box, f.knopf)->click();
        });
        // The caller's value is overwritten whatever it held.
        bool nichtMehr = !f.haken;
        EXPECT_EQ(HinweisMitCheckbox(QStringLiteral("Erste Zeile\rZweite Zeile"), QStringLiteral("Hinweis"), nichtMehr), f.antwort);
        EXPECT_EQ(nichtMehr, f.haken);
        EXPECT_EQ(titel, QStringLiteral("Hinweis"));
        EXPECT_EQ(text, QStringLiteral("Erste Zeile\nZweite Zeile"));
    }
}

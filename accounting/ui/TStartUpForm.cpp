/*
 * Shows the progress of a running job in two groups, each with two text lines and a percentage
 * bar. The caller sets a bar's step count first, then alternates new texts with one step per
 * finished item. The lower group is in view from the start, the upper one only after
 * obenZeigen(true). Each bar keeps its own step width and position, so they advance independently.
 */
#include "accounting/ui/TStartUpForm.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include <cmath>

namespace domv {

TStartUpForm::TStartUpForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("StartUpForm"));
    setWindowTitle(QStringLiteral("Bitte warten, Sollstellungen werden gebucht"));
    auto* v = new QVBoxLayout(this);
    m_oben = new QGroupBox(this);
    auto* ov = new QVBoxLayout(m_oben);
    auto* sammel = new QLabel(QStringLiteral("Sammel LEV: "), m_oben);
    m_label3 = new QLabel(m_oben);
    m_label3->setObjectName(QStringLiteral("Label3"));
    m_label4 = new QLabel(m_oben);
    m_label4->setObjectName(QStringLiteral("Label4"));
    m_gauge2 = new QProgressBar(m_oben);
    m_gauge2->setObjectName(QStringLiteral("Gauge2"));
    for (QWidget* w : {static_cast<QWidget*>(sammel), static_cast<QWidget*>(m_label3), static_cast<QWidget*>(m_label4),
                       static_cast<QWidget*>(m_gauge2)})
        ov->addWidget(w);
    auto* unten = new QGroupBox(this);
    auto* uv = new QVBoxLayout(unten);
    m_label1 = new QLabel(unten);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label5 = new QLabel(unten);
    m_label5->setObjectName(QStringLiteral("Label5"));
    m_gauge1 = new QProgressBar(unten);
    m_gauge1->setObjectName(QStringLiteral("Gauge1"));
    uv->addWidget(m_label1);
    uv->addWidget(m_label5);
    uv->addWidget(m_gauge1);
    v->addWidget(m_oben);
    v->addWidget(unten);
    m_oben->hide();
    setFixedWidth(420);
}

// The texts would not be repainted while the caller's loop keeps the thread busy, so pending
// events are processed here. User input is excluded and stays queued, but timers and other events
// do run during this call.
void TStartUpForm::unten(const QString& zaehler, const QString& text)
{
    m_label1->setText(zaehler);
    m_label5->setText(text);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TStartUpForm::oben(const QString& zaehler, const QString& text)
{
    m_label3->setText(zaehler);
    m_label4->setText(text);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TStartUpForm::obenZeigen(bool an)
{
    m_oben->setVisible(an);
}

// Spreads the bar's 100 percent over the items: 8 items give 12.5 per step. Zero or fewer avoids
// the division and lets a single step fill the bar.
void TStartUpForm::setSchritte1(int anzahl)
{
    m_schritt1 = anzahl > 0 ? 100.0 / anzahl : 100.0;
    m_stand1 = 0.0;
    m_gauge1->setValue(0);
}

void TStartUpForm::setSchritte2(int anzahl)
{
    m_schritt2 = anzahl > 0 ? 100.0 / anzahl : 100.0;
    m_stand2 = 0.0;
    m_gauge2->setValue(0);
}

// The position is summed as a double and rounded only for display, so rounding errors don't add
// up: 3 steps show 33, 67 and 100. Surplus steps stay at 100.
void TStartUpForm::schritt(QProgressBar* g, double& stand, double weite)
{
    stand += weite;
    g->setValue(int(std::lround(std::min(stand, 100.0))));
}

void TStartUpForm::StepIt1()
{
    schritt(m_gauge1, m_stand1, m_schritt1);
}

void TStartUpForm::StepIt2()
{
    schritt(m_gauge2, m_stand2, m_schritt2);
}

}

#pragma once
#include <QObject>
#include <QPointer>
#include <functional>

class QDialog;
class QWidget;

namespace domv {

// Closes a question when the window it stands over is hidden or closed by the
// program: a question left open by a closed window would keep the program
// waiting in it. `schliessen` answers the question (by default it is rejected).
// The guard lives as long as the question's exec().
class FrageWaechter : public QObject {
public:
    FrageWaechter(QWidget* fenster, QDialog* frage, std::function<void(QDialog&)> schliessen = {});
    ~FrageWaechter() override;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QPointer<QWidget> m_fenster;
    QPointer<QDialog> m_frage;
    std::function<void(QDialog&)> m_schliessen;
};

}

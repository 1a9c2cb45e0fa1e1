// The web view of the map pages, in a library of its own: the web engine is by
// far the largest library the program uses and only the map pages need it, so
// it is loaded when the first map is shown instead of at every start.
#include <QWebEngineView>

extern "C" Q_DECL_EXPORT QWidget* domvKartenbrowserErzeugen(QWidget* parent)
{
    return new QWebEngineView(parent);
}

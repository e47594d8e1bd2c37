#pragma once

// Hands on what the user is typing before a command reads the document: the name in the object
// list's editor, a property page's name field. Such an editor passes its text on when it loses the
// focus or on Return, but a ribbon key or a click on a ribbon button leaves the focus where it is,
// so that "Speichern" wrote the name as it was before the typing. An item view's open editor is
// committed and closed as Return does it (the focus stays in the view); a line edit whose text was
// changed gives up the focus and takes it back, which reports its text as leaving it does. Does
// nothing when nothing is being edited.
void commitOpenEditor();

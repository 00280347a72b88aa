#pragma once
// The client end of a DDE conversation with the word processor, with the
// link settings of the text box the programs talk through: `LinkTopic`
// ("Winword|System", "Winword|Document1" or "Winword|" and a document's
// path), `LinkMode` (setting 2 opens the conversation, 0 ends it),
// `LinkItem` ("Topics"), `LinkTimeout`, `LinkRequest` into `Text`, and
// `LinkExecute` of WordBasic command text (wordbasicscript.h).

#include <QString>

namespace word {

class DdeLink {
public:
    QString LinkTopic;
    QString LinkItem;
    // Tenths of a second a transaction may take. The stand-in answers every
    // transaction at once, so the time-out never runs out.
    int LinkTimeout = 50;
    QString Text;

    int LinkMode() const { return mode_; }
    // 2 opens a conversation on `LinkTopic`: BasicError 282 when the word
    // processor does not run or has no such topic. 0 ends it.
    void setLinkMode(int mode);

    // `Text` := the value of `LinkItem`: for "Topics", "System" and the open
    // documents (their paths, or the names of documents not yet saved),
    // separated by tabs. BasicError 293 without a conversation, 285 for an
    // item the application does not have.
    void LinkRequest();
    // Has the word processor carry out WordBasic command text on the
    // conversation's topic. BasicError 293 without a conversation, 285 when
    // a statement fails (those before it keep their effect).
    void LinkExecute(const QString& commands);

private:
    int mode_ = 0;
    QString topic_;  // the topic of the open conversation
};

}  // namespace word

/*
 * Carries a DDE conversation by direct calls on the running WordProcess object. setLinkMode checks
 * LinkTopic and keeps its topic; LinkRequest and LinkExecute then need a non-zero mode. Both look
 * up the word processor again on each call, so one that has ended since counts as no channel.
 */
#include "platform/word/ddelink.h"

#include "platform/basicerror.h"
#include "platform/word/wordbasic.h"
#include "platform/word/wordbasicscript.h"
#include "platform/word/worderrors.h"
#include "platform/word/wordprocess.h"

namespace word {

namespace {

[[noreturn]] void noChannel()
{
    throw BasicError(WordError::NoDdeChannel,
                     QStringLiteral("DDE method invoked with no channel open"));
}

bool isSystem(const QString& topic)
{
    return topic.compare(QLatin1String("System"), Qt::CaseInsensitive) == 0;
}

}  // namespace

void DdeLink::setLinkMode(int mode)
{
    // Handled before LinkTopic is looked at, so a conversation can be ended whatever that text
    // holds and whether or not the word processor runs.
    if (mode == 0) {
        mode_ = 0;
        topic_.clear();
        return;
    }
    // Split at the first bar: "Winword|Document1" gives "Winword" and "Document1", and a later bar
    // stays in the topic.
    const qsizetype bar = LinkTopic.indexOf(QLatin1Char('|'));
    const QString application = LinkTopic.left(bar);
    const QString topic = bar < 0 ? QString() : LinkTopic.mid(bar + 1);
    WordProcess* word = WordProcess::running();
    if (bar < 0 || application.compare(QLatin1String("Winword"), Qt::CaseInsensitive) != 0 || !word
        || (!isSystem(topic) && !word->find(topic)))
        throw BasicError(WordError::NoDdeResponse,
                         QStringLiteral("No foreign application responded to a DDE initiate (%1)")
                             .arg(LinkTopic));
    // Set only once the checks have passed, so a refused call leaves an earlier conversation as it
    // was.
    mode_ = mode;
    topic_ = topic;
}

void DdeLink::LinkRequest()
{
    WordProcess* word = WordProcess::running();
    if (mode_ == 0 || !word)
        noChannel();
    if (LinkItem.compare(QLatin1String("Topics"), Qt::CaseInsensitive) != 0)
        throw BasicError(WordError::DdeCommandRefused,
                         QStringLiteral("Foreign application won't perform DDE method or operation (%1)")
                             .arg(LinkItem));
    QStringList topics{QStringLiteral("System")};
    for (int i = 0; i < word->documentCount(); ++i) {
        const Document* d = word->document(i);
        topics << (d->path().isEmpty() ? d->name() : d->path());
    }
    Text = topics.join(QLatin1Char('\t'));
}

void DdeLink::LinkExecute(const QString& commands)
{
    WordProcess* word = WordProcess::running();
    if (mode_ == 0 || !word)
        noChannel();
    // A document topic speaks to that document; "System" to the active one.
    if (!isSystem(topic_)) {
        // Looked up again because the document may have been closed since the conversation opened.
        Document* document = word->find(topic_);
        if (!document)
            throw BasicError(WordError::DdeCommandRefused,
                             QStringLiteral("Foreign application won't perform DDE method or "
                                            "operation (%1 is closed)")
                                 .arg(topic_));
        // The script is given no document, so the topic's own is made active first; nothing here
        // switches back afterwards.
        word->activate(document);
    }
    WordBasic wordBasic(2);
    WordBasicScript(wordBasic).execute(commands);
}

}  // namespace word

/*
 * Folds each reported tempo into the record: 120, 125, then 120 again leaves both direction flags
 * raised until cleared.
 */
#include "plugin/ZebTempoRecord.h"

void ZebTempoRecord::update(double newTempo)
{
    if (first)
    {
        tempo = previousTempo = newTempo;
        changed = true;
        first = false;
        return;
    }
    if (newTempo == tempo)
        return;
    previousTempo = tempo;
    tempo = newTempo;
    wentUp = wentUp || tempo > previousTempo;
    wentDown = wentDown || tempo < previousTempo;
    changed = true;
}

/*
 * Ties each script name to its class; only the first two entries also pass a list of names.
 */
#include "counter/counter1.h"
#include "counter/register_counter.h"
#include "counter/toppings.h"
#include "platform/registry.h"

namespace tb {

void registerCounterScripts(ScriptRegistry& r) {
    r.add<Counter1>("counter1", {"Characters", "box", "back bar", "order", "order1", "order2", "order3", "order4",
                                 "TableReadyItem", "PopUp", "Glaze1", "Sprinkle1", "Next", "Arrow", "coin1",
                                 "CoinParticle", "donuts", "WinningPage", "LossingPage", "popupsound", "coinsound"});
    // These are the names ToppingBtnz looks up with need(): a decoration pair for each barno 1 to
    // 3, and Next.
    r.add<ToppingBtnz>("ToppingBtnz", {"Glaze1", "Glaze2", "Sprinkle1", "Sprinkle2", "Fruite1", "Fruite2", "Next"});
    r.add<BarShow>("BarShow");
    r.add<CoinParticlesMover>("CoinParticlesMover");
    r.add<toppingbtnzlogic>("toppingbtnzlogic");
}

}  // namespace tb

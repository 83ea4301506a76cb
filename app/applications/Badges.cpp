#include "app/applications/Badges.h"

#include "platform/text/Localized.h"

QList<Badge> badges() {
    return {
        //: Icon overlay menu item (SF Symbol ant.fill)
        {"ant.fill", localized("ant")},
        //: Icon overlay menu item (SF Symbol archivebox.fill)
        {"archivebox.fill", localized("archivebox")},
        //: Icon overlay menu item (SF Symbol bag.fill)
        {"bag.fill", localized("bag")},
        //: Icon overlay menu item (SF Symbol book.fill)
        {"book.fill", localized("book")},
        //: Icon overlay menu item (SF Symbol briefcase.fill)
        {"briefcase.fill", localized("briefcase")},
        //: Icon overlay menu item (SF Symbol building.columns.fill)
        {"building.columns.fill", localized("building")},
        //: Icon overlay menu item (SF Symbol camera.fill)
        {"camera.fill", localized("camera")},
        //: Icon overlay menu item (SF Symbol car.fill)
        {"car.fill", localized("car")},
        //: Icon overlay menu item (SF Symbol cart.fill)
        {"cart.fill", localized("cart")},
        //: Icon overlay menu item (SF Symbol clock.fill)
        {"clock.fill", localized("clock")},
        //: Icon overlay menu item (SF Symbol creditcard.fill)
        {"creditcard.fill", localized("creditcard")},
        //: Icon overlay menu item (SF Symbol doc.fill, a document)
        {"doc.fill", localized("doc")},
        //: Icon overlay menu item (SF Symbol envelope.fill)
        {"envelope.fill", localized("envelope")},
        //: Icon overlay menu item (SF Symbol eye.fill)
        {"eye.fill", localized("eye")},
        //: Icon overlay menu item (SF Symbol flame.fill)
        {"flame.fill", localized("flame")},
        //: Icon overlay menu item (SF Symbol gift.fill)
        {"gift.fill", localized("gift")},
        //: Icon overlay menu item (SF Symbol graduationcap.fill)
        {"graduationcap.fill", localized("graduationcap")},
        //: Icon overlay menu item (SF Symbol hammer.fill)
        {"hammer.fill", localized("hammer")},
        //: Icon overlay menu item (SF Symbol heart.fill)
        {"heart.fill", localized("heart")},
        //: Icon overlay menu item (SF Symbol house.fill)
        {"house.fill", localized("house")},
        //: Icon overlay menu item (SF Symbol leaf.fill)
        {"leaf.fill", localized("leaf")},
        //: Icon overlay menu item (SF Symbol lightbulb.fill)
        {"lightbulb.fill", localized("lightbulb")},
        //: Icon overlay menu item (SF Symbol lock.fill, a padlock)
        {"lock.fill", localized("lock")},
        //: Icon overlay menu item (SF Symbol map.fill)
        {"map.fill", localized("map")},
        //: Icon overlay menu item (SF Symbol mic.fill, a microphone)
        {"mic.fill", localized("mic")},
        //: Icon overlay menu item (SF Symbol newspaper.fill)
        {"newspaper.fill", localized("newspaper")},
        //: Icon overlay menu item (SF Symbol paperplane.fill)
        {"paperplane.fill", localized("paperplane")},
        //: Icon overlay menu item (SF Symbol pawprint.fill)
        {"pawprint.fill", localized("pawprint")},
        //: Icon overlay menu item (SF Symbol person.fill)
        {"person.fill", localized("person")},
        //: Icon overlay menu item (SF Symbol photo.fill)
        {"photo.fill", localized("photo")},
        //: Icon overlay menu item (SF Symbol pills.fill)
        {"pills.fill", localized("pills")},
        //: Icon overlay menu item (SF Symbol pin.fill, a pushpin)
        {"pin.fill", localized("pin")},
        //: Icon overlay menu item (SF Symbol play.fill, a play-button triangle)
        {"play.fill", localized("play")},
        //: Icon overlay menu item (SF Symbol shippingbox.fill)
        {"shippingbox.fill", localized("shippingbox")},
        //: Icon overlay menu item (SF Symbol square.fill, the shape)
        {"square.fill", localized("square")},
        //: Icon overlay menu item (SF Symbol star.fill)
        {"star.fill", localized("star")},
        //: Icon overlay menu item (SF Symbol tag.fill, a label tag)
        {"tag.fill", localized("tag")},
        //: Icon overlay menu item (SF Symbol theatermasks.fill)
        {"theatermasks.fill", localized("theatermasks")},
        //: Icon overlay menu item (SF Symbol tram.fill)
        {"tram.fill", localized("tram")},
        //: Icon overlay menu item (SF Symbol tray.fill)
        {"tray.fill", localized("tray")},
        //: Icon overlay menu item (SF Symbol tv.fill, a television)
        {"tv.fill", localized("tv")},
    };
}

"""The blocking no-connection panel the publisher shows while the device is offline."""

from .catalogue import PALETTE
from .jsonbuild import comp, obj
from .ui import image, text, ui


def connection_templates():
    """One full-screen canvas: a shade that takes every tap, and the default panel on it with its
    title, description and continue button (its colours are the panel's own)."""
    panel = ui("DefaultDetailsPanel", (540, 960), (900, 760), [
        image("ui/Panel", PALETTE["panel"]),
        comp("NoInternetConnectionDetailsPanel", {
            "titleText": "DefaultDetailsPanel/Title:TextLabel",
            "descriptionText": "DefaultDetailsPanel/Description:TextLabel",
            "continueButton": "DefaultDetailsPanel/ContinueButton:Button"})], [
        ui("Title", (0, 240), (820, 140), [text("No connection", 72, PALETTE["gold"])]),
        ui("Description", (0, 40), (800, 240), [text("Check your connection.", 48)]),
        ui("ContinueButton", (0, -240), (520, 150), [image("ui/PillFill"), comp("Button")], [
            ui("Label", (0, 0), (520, 150), [text("CONTINUE", 60)])]),
    ])
    root = obj("InternetConnectionUI", [
        comp("Canvas"), comp("RectTransform", {"size": [1080, 1920], "pivot": [0, 0]}),
        comp("InternetConnectionUIManager", {
            "internetConnectionUICanvas": ".:Canvas",
            "defaultDetailsPanel": "DefaultDetailsPanel:NoInternetConnectionDetailsPanel"})], [
        ui("Shade", (540, 960), (1080, 1920), [image("ui/Dim", "#000000B0")]),
        panel], layer="UI")
    return {"templates/publisher/InternetConnectionUI.json": root}

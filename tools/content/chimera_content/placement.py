"""The flat icon-placement scene, a scene of its own outside the level order."""

from .craft import CASE_COLORS, craft_panel, flat_backdrop
from .jsonbuild import comp, obj
from .ui import button, call, image, rect, ui


# The flat icon-placement path, in a scene of its own (it is not in the level order): a
# silhouette covered by a grid of cells, an out-of-bounds strip at its right end, and a shop bar
# without a drag controller, so the icons buy and place themselves.

PLACEMENT_CELL = 120
PLACEMENT_COLUMNS = [300, 420, 540, 660, 780]  # cell centres in canvas units
PLACEMENT_ROWS = [1040, 1160]
PLACEMENT_OUT = (900, 1100, 120, 240)  # centre x, y and size of the out-of-bounds strip
# Snap points on cell corners: a picked-up icon (216 units) centred on one covers four cells.
PLACEMENT_POINTS = [(360, 1100), (600, 1100), (480, 1100), (840, 1100)]


def placement_scene():
    cells = []
    for r, y in enumerate(PLACEMENT_ROWS):
        for c, x in enumerate(PLACEMENT_COLUMNS):
            cells.append(ui("Cell%d_%d" % (r, c), (x, y), (PLACEMENT_CELL, PLACEMENT_CELL), [
                image("ui/Bar", "#FFFFFF33", raycastTarget=False),
                comp("BoxCollider2D", {"isTrigger": True,
                                       "size": [PLACEMENT_CELL, PLACEMENT_CELL]}),
                comp("Case2D")]))
    ox, oy, ow, oh = PLACEMENT_OUT
    points = [obj("Point%d" % i, [rect(10, 10)], position=(x, y, 0))
              for i, (x, y) in enumerate(PLACEMENT_POINTS)]
    body = obj("Body2D", [rect(10, 10), comp("Body2D", {
        "Points": ["Body2D/Point%d" % i for i in range(len(PLACEMENT_POINTS))]})],
        points + cells + [
            ui("OutZone", (ox, oy), (ow, oh), [
                image("ui/Bar", "#E8454533", raycastTarget=False),
                comp("BoxCollider2D", {"isTrigger": True, "size": [ow, oh]}),
                comp("Case2DOutBlocker")])])
    hud = obj("CraftHUD", [comp("BodyUIController", {
        "CaseColors": CASE_COLORS,
        "GoldCounter": "@scene:Canvas/CraftPanel/Gold/Price Text TMP:TextLabel",
        "_totalHealth": "@scene:Canvas/CraftPanel/Totals/Health:TextLabel",
        "_totalDamage": "@scene:Canvas/CraftPanel/Totals/Power:TextLabel",
        "textObjectParentTransform": "@scene:Canvas/FloatingNumbers",
        "powerTextObject": "@template:PowerNumber",
        "healthTextObject": "@template:HealthNumber",
        "use3D": False,
        "cg_BodyPanel": "@scene:Canvas/BodySelectPanel:CanvasGroup",
        "cg_CraftPanel": "@scene:Canvas/CraftPanel:CanvasGroup"})])
    children = [
        flat_backdrop(),
        ui("BodySelectPanel", (540, 960), (1080, 1920), [comp("CanvasGroup")], [
            button("NextButton", (0, -800), (520, 170), "ui/ButtonGreen", "NEXT",
                   on_click={"calls": [call("@scene:CraftHUD:BodyUIController",
                                            "CraftItemPanel")]})]),
        body,
        craft_panel({}, ui("Content", (0, 0), (1040, 340), [comp("LayoutGroup", {"spacing": 24})]),
                    [button("FightButton", (380, 600), (280, 130), "ui/ButtonGreen", "FIGHT")]),
        obj("FloatingNumbers", [rect(10, 10)]),
    ]
    ui_canvas = obj("Canvas", [comp("Canvas"), comp("RectTransform", {"size": [1080, 1920],
                                                                      "pivot": [0, 0]})],
                    children, layer="UI")
    return {"objects": [
        obj("GameManager", [comp("GameManager")]),
        obj("Main Camera", [comp("Camera")], position=(0, 0, -10), tag="MainCamera"),
        hud, ui_canvas]}

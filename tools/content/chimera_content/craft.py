"""The crafting screen: body cards, shop slots, HUD, tutorial, shop bar and joystick."""

from .bodies import place_points
from .catalogue import MIDDLE_PLACES, PALETTE, SIDE_PLACES
from .jsonbuild import comp, display_name, obj
from .ui import call, image, text, ui


# Crafting screen: the body list, the shop bar's slot templates and the HUD behind them.

CRAFT_CAMERA_DEPTH = 13.4  # metres from the main camera to the crafted body's side, along its view
# The tutorial's steps take any point of their place: front legs, back legs, the head.
TUTORIAL_POINTS = {"firstLegPointIndex": place_points(0, SIDE_PLACES),
                   "secondLegPointIndex": place_points(1, SIDE_PLACES),
                   "headPointIndex": place_points(0, MIDDLE_PLACES)}
CASE_COLORS = ["#FFFFFF33", "#5BBF5B88", "#E8454588", "#FFFFFF22", "#F4A25988", "#E8454599"]
# The budget counter's attention pulse, played when a part is too dear for what is left.
GOLD_PULSE = "GoldCounterPulse"


def gold_pulse_animator():
    """The counter's controller: at rest until "TriggerScale", then one quick swell and back."""
    def state(name, keys, transition):
        return {"name": name, "clip": {"name": name, "length": 0.4, "loop": False, "tracks": [
            {"path": "", "property": "LocalScale", "keys": [
                {"time": t, "value": [v, v, 1], "interpolation": "Smooth"} for t, v in keys]}]},
            "transitions": [transition]}
    return {"animators/%s.json" % GOLD_PULSE: {
        "name": GOLD_PULSE,
        "parameters": [{"name": "TriggerScale", "type": "Trigger"}],
        "states": [
            state("Rest", [(0, 1), (1, 1)], {"destination": "Pulse", "conditions": [
                {"mode": "If", "parameter": "TriggerScale"}]}),
            state("Pulse", [(0, 1), (0.35, 1.3), (1, 1)],
                  {"destination": "Rest", "hasExitTime": True, "exitTime": 1})],
        "defaultState": "Rest"}}


def craft_backdrop():
    """"CraftBG": the crafting view's studio behind the crafted body, a low wall (the sky stays
    in view above it) and a floor disc without colliders; the HUD shows it while crafting and
    hides it when the fight starts."""
    def mesh(name, primitive, size, position, colour):
        return obj(name, [comp("MeshFilter", {"primitive": primitive, "size": list(size)}),
                          comp("MeshRenderer", {"color": colour})], position=position)
    return obj("CraftBG", children=[
        mesh("Wall", "Box", (22, 1.0, 0.2), (-2, 0.5, 4), "#CFE3EC"),
        mesh("Floor", "Cylinder", (3.6, 0.02, 3.6), (-2, 0.02, 0), PALETTE["cream"])])


def flat_backdrop():
    """"CraftBG" of a flat crafting screen: the canvas's first child, so it draws behind all."""
    return ui("CraftBG", (540, 960), (1080, 1920), [image("ui/Bar", PALETTE["panelDark"],
                                                          raycastTarget=False)])


def body_card(i, body_name, special_item=None):
    """An entry of the body list; a special body's entry names the item that unlocks it."""
    selectable = {"BodyName": body_name}
    if special_item:
        selectable.update({"isSpecialItem": True, "itemType": special_item})
    return ui("Card%d" % i, (0, 0), (300, 360), [
        image("ui/Card"), comp("SelectableBody", selectable),
        comp("Button", {"onClick": {"calls": [call(
            "@scene:Canvas/BodySelectPanel:NBodySelector", "OnClick", str(i))]}})], [
        ui("Marker", (0, 0), (300, 360), [], [
            ui("Selected", (0, 0), (300, 360), [comp("CanvasGroup", {"alpha": 0}),
                                                image("ui/CardSelected", PALETTE["gold"])]),
            ui("Select", (0, 0), (300, 360), [comp("CanvasGroup"),
                                              image("ui/Card", PALETTE["cream"])])]),
        ui("Icon", (0, 30), (240, 240), [image("icons/%sBody" % body_name)]),
        ui("Name", (0, -140), (280, 60), [text(display_name(body_name), 40, PALETTE["ink"])])])


def slot_template(name, special):
    """A shop slot: the part's icon (what the player presses), its numbers and price panels."""
    base = ""
    fields = {
        "isSpecialItem": special,
        "bottomActivePanel": base + "PriceActive",
        "bottomDeActivePanel": base + "PriceInactive",
        "icon": base + "Icon:StoreItemIcon",
        "healhtBarImage": [base + "HealthBar:Image"],
        "powerBarImage": [base + "PowerBar:Image"],
        "healtText": [base + "HealthText:TextLabel"],
        "powerText": [base + "PowerText:TextLabel"],
        "priceText": [base + "PriceActive/Price:TextLabel"],
        "buttonIcon": base + "Icon:Image",
        "buttonBg": base + "Bg:Image",
    }
    children = [
        ui("Bg", (0, 0), (220, 320), [image("ui/Card", PALETTE["panel"], raycastTarget=False)]),
        ui("HealthBar", (-50, -100), (90, 14), [image("ui/Fill", PALETTE["green"], type="Filled",
                                                      raycastTarget=False)]),
        ui("PowerBar", (50, -100), (90, 14), [image("ui/Fill", PALETTE["red"], type="Filled",
                                                    raycastTarget=False)]),
        ui("HealthText", (-50, -70), (90, 40), [text("0", 32, PALETTE["green"])]),
        ui("PowerText", (50, -70), (90, 40), [text("0", 32, PALETTE["red"])]),
        ui("PriceActive", (0, -140), (200, 50), [image("ui/Pill", PALETTE["green"],
                                                       raycastTarget=False)],
           [ui("Price", (0, 0), (200, 50), [text("0", 36)])]),
        ui("PriceInactive", (0, -140), (200, 50), [image("ui/Pill", "#8D99AE",
                                                         raycastTarget=False)], active=False),
        ui("Discounter", (70, 130), (90, 60), [], [
            ui("Fill", (0, 0), (90, 60), [image("ui/PillFill", PALETTE["accent"], type="Filled",
                                                raycastTarget=False)]),
            ui("Percent", (0, 0), (90, 60), [text("-%0", 28)])]),
        ui("New Item Tag", (-70, 130), (90, 50), [image("ui/Pill", PALETTE["gold"],
                                                        raycastTarget=False)],
           [ui("Text", (0, 0), (90, 50), [text("NEW", 28, PALETTE["ink"])])]),
        ui("Icon", (0, 30), (180, 180), [image(None), comp("StoreItemIcon"),
                                         comp("BoxCollider2D", {"isTrigger": True,
                                                                "size": [180, 180]})],
           [ui("Picture", (0, 0), (180, 180), [], [
               ui("Object raycaster", (0, 0), (180, 180))])]),
    ]
    if special:
        fields["specialUnlockObj"] = "Unlock"
        fields["specialLockObj"] = "Unlocked"
        children += [
            ui("Unlock", (0, 0), (220, 320), [image("ui/Dim", "#00000088"),
                                              comp("Button", {"onClick": {"calls": [
                                                  call(".", "RewardedOpen")]}})],
               [ui("Text", (0, 0), (200, 80), [text("WATCH AD", 34)])]),
            ui("Unlocked", (0, 150), (80, 40), [image("ui/Pill", PALETTE["gold"],
                                                      raycastTarget=False)]),
        ]
    return ui(name, (0, 0), (220, 320), [comp("StoreObject", fields)], children)


def hint(name, pos, label):
    return ui(name, pos, (700, 120), [image("ui/Pill", "#000000AA", raycastTarget=False)],
              [ui("Text", (0, 0), (700, 120), [text(label, 44)])], active=False)


def craft_hud():
    """The crafting HUD's own object, kept off the canvas: it switches itself off at the fight."""
    c = "@scene:Canvas/CraftPanel/"
    return obj("CraftHUD", [comp("BodyUIController", {
        "CaseColors": CASE_COLORS,
        "warFingerTutorial": "@scene:Canvas/FingerHint",
        "GoldCounter": c + "Gold/Price Text TMP:TextLabel",
        "textObjectParentTransform": "@scene:Canvas/FloatingNumbers",
        "powerTextObject": "@template:PowerNumber",
        "healthTextObject": "@template:HealthNumber",
        "_totalHealth": c + "Totals/Health:TextLabel",
        "_totalDamage": c + "Totals/Power:TextLabel",
        "_healthColor": PALETTE["green"],
        "_damageColor": PALETTE["red"],
        "use3D": True,
        "joystick": "@scene:Canvas/Joystick:Joystick",
        "cg_BodyPanel": "@scene:Canvas/BodySelectPanel:CanvasGroup",
        "cg_CraftPanel": "@scene:Canvas/CraftPanel:CanvasGroup",
        "trashButton": c + "TrashButton:CanvasGroup"})])


def craft_tutorial():
    hints = "@scene:Canvas/TutorialHints/"
    fields = {"fightButton": "@scene:Canvas/CraftPanel/FightButton:CanvasGroup",
              "nextButton": "@scene:Canvas/BodySelectPanel/NextButton:CanvasGroup",
              "scrollRect": ["@scene:Canvas/CraftPanel/ShopBar:ScrollRect"]}
    for step in ("0", "01", "1", "2", "3", "4"):
        fields["part_" + step] = [hints + "Step" + step]
    fields.update(TUTORIAL_POINTS)
    return obj("CraftTutorial", [comp("CraftTutorial", fields)])


def tutorial_hints():
    return ui("TutorialHints", (540, 960), (1080, 1920), [], [
        hint("Step0", (0, 300), "Pick an animal"),
        hint("Step01", (0, -300), "Tap NEXT"),
        hint("Step1", (0, -300), "Drag legs onto the body"),
        hint("Step2", (0, -300), "Add a second pair of legs"),
        hint("Step3", (0, -300), "Now give it a head"),
        hint("Step4", (0, -300), "FIGHT!"),
    ])


def floating_number(name, col):
    return ui(name, (0, 0), (200, 80), [text("+0", 56, col)], active=False)


def income_badge():
    """The income bonus badge, top left; it hides itself while the bonus has no uses left."""
    return ui("IncomeBadge", (150, 1530), (240, 90), [
        image("ui/Pill", PALETTE["panel"], raycastTarget=False),
        comp("IncomePlusser", {"tmp": "@scene:Canvas/IncomeBadge/Amount:TextLabel",
                               "fillImage": "@scene:Canvas/IncomeBadge/Fill:Image"})], [
        ui("Fill", (0, -38), (220, 12), [image("ui/Fill", PALETTE["gold"], type="Filled",
                                               raycastTarget=False)]),
        ui("Amount", (0, 6), (220, 70), [text("+0", 48, PALETTE["gold"])])])


def cursor():
    """The pointer graphic: last on the canvas so it draws on top, and never takes a press."""
    return ui("CustomCursor", (540, 960), (90, 90), [
        comp("CanvasGroup", {"interactable": False, "blocksRaycasts": False}),
        comp("CustomCursor")], [
        ui("Pointer", (0, 0), (90, 90), [image("ui/Cursor", "#FFFFFFCC",
                                               raycastTarget=False)])])


def scroll_content(size, spacing, children=None):
    """A scroll view's content: it starts at the view's left edge and grows to the right to hold
    every entry, so the entries past the edge can be scrolled into view."""
    return obj("Content", [comp("RectTransform", {"size": list(size), "pivot": [0, 0.5]}),
                           comp("LayoutGroup", {"spacing": spacing, "fitContent": True})],
               children, position=(-size[0] / 2, 0, 0))

def craft_panel(special_fields, bar_content, buttons, active=None):
    """The crafting panel: budget, totals, the scrolling shop bar and the panel's buttons."""
    controller = {
        "NormalParent": "CraftPanel/ShopBar/Viewport/Content",
        "MoveParent": "CraftPanel/DragLayer",
        "BackParent": "CraftPanel/DragLayer",
        "storeObjectsTrans": "CraftPanel/ShopBar/Viewport/Content",
        "partDatas": "@template:RegularParts",
        "storeObjectPrefab": "@template:StoreSlot:StoreObject"}
    controller.update(special_fields)
    controller.update({"fightButton": "CraftPanel/FightButton:Button",
                       "notEnoughDna": "@template:NotEnoughDna"})
    return ui("CraftPanel", (540, 210), (1080, 420), [
        comp("CanvasGroup", {"alpha": 0, "interactable": False, "blocksRaycasts": False}),
        comp("StoreObjectController", controller),
        image("ui/Bar", PALETTE["panelDark"])], [
        ui("Gold", (0, 260), (400, 90), [image("ui/Pill", PALETTE["panel"]),
                                         comp("Animator", {"controller": GOLD_PULSE})],
           [ui("Price Text TMP", (0, 0), (400, 90), [text("175", 60, PALETTE["gold"])])]),
        ui("Totals", (0, 360), (1000, 80), [], [
            ui("Health", (-300, 0), (240, 80), [text("0", 56, PALETTE["cream"])]),
            ui("Power", (300, 0), (240, 80), [text("0", 56, PALETTE["cream"])])]),
        ui("ShopBar", (0, 0), (1040, 380), [comp("ScrollRect", {
            "content": "CraftPanel/ShopBar/Viewport/Content",
            "viewport": "CraftPanel/ShopBar/Viewport",
            "horizontal": True, "vertical": False})], [
            ui("Viewport", (0, 0), (1040, 380), [image("ui/Bar", "#FFFFFF10"),
                                                 comp("Mask", {"showMaskGraphic": False})],
               [bar_content]),
        ]),
    ] + buttons + [ui("DragLayer", (0, 0), (10, 10))], active=active)



def joystick():
    """The fight's stick: a drag anywhere on the lower half of the screen steers the fighter.
    Its ring is drawn at the bottom, below the fighters, and its knob follows the finger.
    The crafting HUD hides it until the fighter is created."""
    stick = "@scene:Canvas/Joystick/"
    return ui("Joystick", (540, 480), (1080, 960), [
        image("ui/Round", "#FFFFFF00"),
        comp("Joystick", {"handleRange": 150, "background": stick + "Base:RectTransform",
                          "handle": stick + "Knob:RectTransform"})], [
        ui("Base", (0, -190), (260, 260), [image("ui/Round", "#FFFFFF33", raycastTarget=False)]),
        ui("Knob", (0, -190), (120, 120), [image("ui/Round", "#FFFFFF99", raycastTarget=False)]),
    ])
